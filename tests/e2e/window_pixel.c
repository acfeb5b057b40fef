/* Prints the colour of one pixel of an X window as six hexadecimal digits, rrggbb, so that a test
 * can read what the window shows.
 * Usage: window_pixel WINDOW_ID X Y (the id decimal or 0x hexadecimal); uses $DISPLAY. */
#include <stdio.h>
#include <stdlib.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: window_pixel WINDOW_ID X Y\n");
    return 2;
  }
  char* end = NULL;
  const unsigned long window = strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0') {
    fprintf(stderr, "window_pixel: not a window id: %s\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "window_pixel: cannot open the display\n");
    return 1;
  }
  XImage* image = XGetImage(display, (Window)window, atoi(argv[2]), atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
  if (image == NULL) {
    fprintf(stderr, "window_pixel: cannot read the window\n");
    XCloseDisplay(display);
    return 1;
  }
  /* A 24-bit TrueColor visual, as Xvfb's screen is: red, green, blue in the low three bytes. */
  printf("%06lx\n", XGetPixel(image, 0, 0) & 0xFFFFFFUL);
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
