/*
 * Holds the text that --help prints: one page for the whole program and one for each command, kept
 * as constant strings that are built on first use. programHelp returns the program's page by
 * reference. commandHelp looks a command word up in a map and returns a pointer to its page, or
 * nullptr when the word names no command, so a caller tells a known command from an unknown one by
 * that pointer. Neither function parses or formats anything: each page's lines are broken by hand
 * and end in a newline, so the text prints exactly as it is written here.
 */
#include "convert/help_texts.h"

#include <map>

namespace tessoly::convert {

// The returned reference stays valid for the rest of the program, because it names a
// function-local static that is built once and never changed. A caller may keep it without copying
// it.
const std::string& programHelp() {
  // The adjacent string literals are joined at compile time into one string. The static is
  // constructed on the first call only, and the language makes that construction happen once even
  // when several threads call at the same time. Every line ends in \n, the last one too, so
  // printing the text needs no newline of its own.
  static const std::string text =
      "Usage: tessoly-convert COMMAND ARGUMENTS...\n"
      "\n"
      "Moves Tessoly's tile sets, palettes and tiles to and from the files other tools use.\n"
      "\n"
      "Commands:\n"
      "  to-png SET.tsf SHEET.png       a tile set as an indexed-colour PNG tile sheet\n"
      "  from-png SHEET.png SET.tsf     a PNG tile sheet as a tile set, by its colours\n"
      "  palette IN OUT                 a palette between Tessoly's .pal, GIMP .gpl and JASC-PAL\n"
      "  pcx SET.tsf N OUT.pcx          tile N as the editor's F1 exports it\n"
      "  from-pcx TILE.pcx SET.tsf N    a 16x16 PCX as tile N of a set, by its colours\n"
      "  info SET.tsf                   what a tile set file holds, and anything odd about it\n"
      "  thumbnail SET.tsf OUT.png SIZE  the first tiles as a picture for file managers\n"
      "\n"
      "'tessoly-convert COMMAND --help' tells more about a command.\n"
      "\n"
      "Every output is written completely to a temporary file beside it, which then takes its\n"
      "place: a failure never leaves a partial file. Nothing is written when an input is not the\n"
      "kind of file the command reads, when an output is also an input, or when an output's name\n"
      "is for another kind of file than the one written (--force writes it all the same).\n"
      "Exit status: 0 done, 1 failed (a one-line message on standard error), 2 wrong command line.\n";
  // Every call returns the same object.
  return text;
}

// The word is looked up exactly as typed, because std::string comparison is case-sensitive and
// nothing is trimmed. So "info" finds its page, while "INFO", " info" or an empty word give
// nullptr. A non-null result points into a static map and stays valid until the program ends.
const std::string* commandHelp(const std::string& command) {
  // The map is keyed by the command word, with one entry for each command that programHelp's page
  // lists. It is built once, on the first call, and never modified afterwards, which is what keeps
  // pointers into its values valid. The figures the texts quote follow from their own formulas: 63
  // * 4 + 63 / 16 = 252 + 3 = 255, and 252 / 4 = 63.
  static const std::map<std::string, std::string> texts = {
      {"to-png",
       "Usage: tessoly-convert to-png SET.tsf SHEET.png [--palette FILE] [--columns N] [--tiles count|all]\n"
       "                              [--tsx FILE] [--transparent INDEX] [--force]\n"
       "\n"
       "Writes the tiles of a tile set as an 8-bit indexed-colour PNG tile sheet: 16x16 pixels a\n"
       "tile, left to right and top to bottom. A pixel's colour index is the low 8 bits of its value\n"
       "in the set, the colour the editor draws.\n"
       "\n"
       "  --palette FILE  the colours: a Tessoly .pal, GIMP .gpl or JASC-PAL file. By default alt.pal\n"
       "                  beside the set, else the alt.pal that ships with Tessoly.\n"
       "  --columns N     tiles in a row of the sheet, 1 to 4096 (default 16, fewer for a smaller set)\n"
       "  --tiles count   the tiles the set's header counts (the default)\n"
       "  --tiles all     every record the file holds; a last partial record is a tile whose\n"
       "                  missing values are 0\n"
       "  --tsx FILE      also a Tiled tileset of the sheet: its name, 16x16 tiles, their number,\n"
       "                  the columns and the sheet's path from the tileset's folder\n"
       "  --transparent INDEX  colour INDEX (0 to 255) is transparent in the sheet (PNG tRNS), as\n"
       "                  Tiled and game engines show it\n"
       "  --force         write even when an output's name is for another kind of file\n"
       "\n"
       "Palette colours go from 6 to 8 bits by repeating the top bits (v * 4 + v / 16: 63 gives\n"
       "255), as GIMP and JASC palettes hold them. The sheet records its number of tiles (PNG text\n"
       "\"Tessoly tiles\"), so that from-png does not take the empty places that complete its last\n"
       "row for tiles.\n"},
      {"from-png",
       "Usage: tessoly-convert from-png SHEET.png SET.tsf [--palette FILE] [--tiles N]\n"
       "                                [--nearest | --indices] [--force]\n"
       "\n"
       "Reads a PNG tile sheet into a tile set file that the editor loads: the header holds the\n"
       "number of tiles, byte 2 is 0, and the tiles' records follow from byte 3 on.\n"
       "\n"
       "The sheet's width and height must be multiples of 16; its tiles are read left to right, top\n"
       "to bottom. It may be indexed colour or RGB (with or without alpha, which is left out), of\n"
       "any bit depth, as a paint program saved it. Each pixel's colour is looked up in the set's\n"
       "palette: 8-bit values go to 6 bits by their top 6 bits, so that colours widened either by\n"
       "repeating the top bits (63 -> 255) or by times 4 (63 -> 252) come back exactly. A colour\n"
       "that several palette entries share keeps the sheet's own index when it is one of them, else\n"
       "takes the lowest; so a sheet whose indices already agree with the palette reads as it is.\n"
       "A colour the palette lacks is refused, naming the first such pixel and how many differ.\n"
       "\n"
       "  --palette FILE  the set's colours: a Tessoly .pal, GIMP .gpl or JASC-PAL file. By default\n"
       "                  alt.pal beside the set, else the alt.pal that ships with Tessoly.\n"
       "  --nearest       a colour the palette lacks takes the nearest one; the report says how\n"
       "                  many pixels moved\n"
       "  --indices       keep an indexed sheet's colour indices as they stand, whatever its palette\n"
       "  --tiles N       take the first N places of the grid as the tiles\n"
       "  --force         write even when the set's name is for another kind of file\n"
       "\n"
       "Without --tiles, a sheet made by to-png gives the number of tiles it records (PNG text,\n"
       "which some programs drop); otherwise the blank places (colour 0 throughout) at the end of\n"
       "the grid are left out, and the report says how many. At most 32767 tiles.\n"},
      {"palette",
       "Usage: tessoly-convert palette IN OUT [--from FORMAT] [--to FORMAT]\n"
       "\n"
       "Converts a palette of 256 colours between three formats:\n"
       "  tessoly  Tessoly's 1536-byte .pal: red, green and blue of 0 to 63, 2 bytes each\n"
       "  gpl      a GIMP palette (.gpl)\n"
       "  jasc     a JASC-PAL text palette (.pal), as Paint Shop Pro, Aseprite and others write it\n"
       "\n"
       "The input's format is told by its content: a text beginning \"GIMP Palette\" or \"JASC-PAL\",\n"
       "else Tessoly's file. The output's format by its name: .gpl is GIMP, .pal is Tessoly's unless\n"
       "--to jasc. --from and --to name a format outright.\n"
       "\n"
       "Colour values: 6 bits to 8 as v * 4 + v / 16 (rounded down; 0 gives 0, 63 gives 255),\n"
       "8 bits to 6 as v / 4 (rounded down), which also undoes times 4 (252 gives 63). So a Tessoly\n"
       "palette comes back unchanged from a GIMP or JASC file made from it, or from a sheet's.\n"
       "A GIMP palette of \"Channels: RGBA\" and a JASC file with a fourth (alpha) column are read\n"
       "with their alpha left out, and a note says so.\n"
       "A Tessoly file keeps the low 6 bits of each value, as the VGA palette does; one of another\n"
       "length than 1536 bytes is refused. A text palette of fewer than 256 colours fills entries\n"
       "0 on, the others are black. --force writes even when OUT's name is for another kind.\n"},
      {"pcx",
       "Usage: tessoly-convert pcx SET.tsf N OUT.pcx [--palette FILE] [--force]\n"
       "\n"
       "Writes tile N (from 1) of the set as a 16x16 PCX image, byte for byte as the editor's F1\n"
       "export writes that tile with the same palette loaded: each pixel the low 8 bits of its\n"
       "value, each colour the low 6 bits of its values as the VGA palette holds them, stored\n"
       "times 4. N may be any tile that the set counts or holds a record for; a tile without a\n"
       "record is colour 0, as in the editor.\n"
       "\n"
       "  --palette FILE  a Tessoly .pal, GIMP .gpl or JASC-PAL file. By default alt.pal beside the\n"
       "                  set, else the alt.pal that ships with Tessoly.\n"
       "  --force         write even when OUT's name is for another kind of file\n"},
      {"from-pcx",
       "Usage: tessoly-convert from-pcx TILE.pcx SET.tsf N [--palette FILE] [--nearest | --indices]\n"
       "                                [--force]\n"
       "\n"
       "Puts a 16x16 PCX image into tile N (from 1) of a set: it replaces that tile, or, as the\n"
       "number after the last tile, is added at the end (tile 1 of a set that does not exist yet\n"
       "makes one). Every other byte of the set stays as it is. The PCX may be as the editor's F1\n"
       "exports it or as a paint program saves it back: 256 colours or RGB, and its colours are\n"
       "looked up in the set's palette as from-png does (--palette, --nearest, --indices as\n"
       "there). A PCX that F1 exported comes back as the tile it was.\n"},
      {"info",
       "Usage: tessoly-convert info SET.tsf\n"
       "\n"
       "Tells what a tile set file holds: its size, its tile count, its records (whole ones and a\n"
       "last partial one), and anything odd: fewer records than the count, records beyond it, bytes\n"
       "after the last whole record, values that are not colours 0 to 255, records past tile\n"
       "32767, which the editor cannot reach.\n"},
      {"thumbnail",
       "Usage: tessoly-convert thumbnail SET.tsf OUT.png SIZE\n"
       "\n"
       "Writes a SIZE x SIZE pixel PNG (SIZE 1 to 4096) of the set's first tiles laid out in a\n"
       "square: 1, 4, 9, ... up to 64 tiles, as many as the tile count covers, each pixel scaled\n"
       "without blending. The colours are alt.pal beside the set, else the alt.pal that ships with\n"
       "Tessoly. Only the header and the tiles shown are read. A file that is no sound tile set (no\n"
       "whole tile, a count of 0 or less, fewer records than its count) is refused, so that a file\n"
       "manager shows its usual icon. Tessoly's thumbnailer runs this command.\n"},
  };
  // find is used rather than operator[], which would need a non-const map and would insert an
  // empty page for an unknown word.
  const auto found = texts.find(command);
  // The end iterator means there is no such command. Otherwise the address of the mapped string
  // itself is returned, not a copy of it.
  return found == texts.end() ? nullptr : &found->second;
}

}  // namespace tessoly::convert
