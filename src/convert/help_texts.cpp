#include "convert/help_texts.h"

#include <map>

namespace tessoly::convert {

const std::string& programHelp() {
  static const std::string text =
      "Usage: tessoly-convert COMMAND ARGUMENTS...\n"
      "\n"
      "Moves Tessoly's tile sets, palettes and tiles to and from the files other tools use.\n"
      "\n"
      "Commands:\n"
      "  to-png SET.tsf SHEET.png     a tile set as an indexed-colour PNG tile sheet\n"
      "  from-png SHEET.png SET.tsf   an indexed-colour PNG tile sheet as a tile set\n"
      "  palette IN OUT               a palette between Tessoly's .pal, GIMP .gpl and JASC-PAL\n"
      "  pcx SET.tsf N OUT.pcx        tile N as the editor's F1 exports it\n"
      "  info SET.tsf                 what a tile set file holds, and anything odd about it\n"
      "\n"
      "'tessoly-convert COMMAND --help' tells more about a command.\n"
      "\n"
      "Every output is written completely to a temporary file beside it, which then takes its\n"
      "place: a failure never leaves a partial file.\n"
      "Exit status: 0 done, 1 failed (a one-line message on standard error), 2 wrong command line.\n";
  return text;
}

const std::string* commandHelp(const std::string& command) {
  static const std::map<std::string, std::string> texts = {
      {"to-png",
       "Usage: tessoly-convert to-png SET.tsf SHEET.png [--palette FILE] [--columns N] [--tiles count|all]\n"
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
       "\n"
       "Palette colours go from 6 to 8 bits as the PCX export stores them: times 4 (63 gives 252).\n"
       "The sheet records its number of tiles (PNG text \"Tessoly tiles\"), so that from-png does not\n"
       "take the empty places that complete its last row for tiles.\n"},
      {"from-png",
       "Usage: tessoly-convert from-png SHEET.png SET.tsf\n"
       "\n"
       "Reads a PNG tile sheet into a tile set file that the editor loads: the header holds the\n"
       "number of tiles, byte 2 is 0, and the tiles' records follow from byte 3 on.\n"
       "\n"
       "The sheet must be an indexed-colour PNG (1, 2, 4 or 8 bits a pixel) whose width and height\n"
       "are multiples of 16. Its tiles are read left to right, top to bottom; a pixel's colour index\n"
       "becomes the tile's colour there. A tile set holds no colours: the sheet's palette is not\n"
       "kept (the 'palette' command converts palette files).\n"
       "Every place of the grid becomes a tile, but for the empty places after the number of tiles a\n"
       "sheet made by to-png records. At most 32767 tiles; the editor shows tiles 1 to 64.\n"},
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
       "8 bits to 6 as (v * 63 + 127) / 255 (rounded down), the nearest 6-bit value. So a Tessoly\n"
       "palette comes back unchanged from a GIMP or JASC file made from it.\n"
       "A Tessoly file keeps the low 6 bits of each value, as the VGA palette does; one shorter than\n"
       "1536 bytes is refused. A text palette of fewer than 256 colours fills entries 0 on, the\n"
       "others are black.\n"},
      {"pcx",
       "Usage: tessoly-convert pcx SET.tsf N OUT.pcx [--palette FILE]\n"
       "\n"
       "Writes tile N (from 1) of the set as a 16x16 PCX image, byte for byte as the editor's F1\n"
       "export writes that tile with the same palette loaded: each pixel the low 8 bits of its\n"
       "value, each colour the low 6 bits of its values as the VGA palette holds them, stored\n"
       "times 4. N may be any tile that the set counts or holds a record for; a tile without a\n"
       "record is colour 0, as in the editor.\n"
       "\n"
       "  --palette FILE  a Tessoly .pal, GIMP .gpl or JASC-PAL file. By default alt.pal beside the\n"
       "                  set, else the alt.pal that ships with Tessoly.\n"},
      {"info",
       "Usage: tessoly-convert info SET.tsf\n"
       "\n"
       "Tells what a tile set file holds: its size, its tile count, its records (whole ones and a\n"
       "last partial one), and anything odd: fewer records than the count, records beyond it, bytes\n"
       "after the last whole record, values that are not colours 0 to 255, tiles the editor\n"
       "cannot reach.\n"},
  };
  const auto found = texts.find(command);
  return found == texts.end() ? nullptr : &found->second;
}

}  // namespace tessoly::convert
