// The work file's two ends: the clearing at start-up and the hand-back of a loaded set.
#include <string>

#include "store/tileset_files.h"
#include "store/tileset_format.h"

namespace tessoly {

namespace {

constexpr char kHandBackName[] = "./default.tsf";
constexpr char kBackupName[] = ".\\default.bak";

}  // namespace

void handBackWorkFile(Editor& editor) {
  EditorState& state = editor.state;
  if (!state.tilesetLoaded) return;
  FileSystem& files = editor.pc.files;
  if (!files.exists(kHandBackName)) {
    // Nothing is out to give back; whatever the name holds stays untouched.
    state.tilesetLoaded = false;
    return;
  }

  // The header gets the count of the set as it is now, so that tiles added during the run count.
  // The hand-back happens whole or not at all: when the header cannot be written, nothing is
  // renamed, the set stays loaded, and a later hand-back (or the next start-up's backup) keeps it.
  {
    DosFile work(files, kHandBackName);
    work.seek(0);
    work.writeInt16(state.tileCount);
    // On the disk before the rename, which may replace a copy the user saved under that name.
    work.flush();
  }

  // One atomic rename puts the set under its name, over the empty placeholder or whatever was
  // saved there since the load. At every instant the set has a name: the work file's until the
  // rename, the loaded name after it. Deleting the placeholder first, then renaming, would leave a
  // moment in which the loaded name is gone, and a failed rename there would leave it gone.
  files.replace(kHandBackName, state.loadedTilesetName);
  state.tilesetLoaded = false;
}

void clearWorkFile(Editor& editor) {
  FileSystem& files = editor.pc.files;
  {
    // Opening creates a missing work file empty, and an empty one stays as it is.
    DosFile work(files, kWorkFileName);
    if (work.length() == 0) return;
  }
  // A work file that holds data is what a run that could not hand back left behind (a killed
  // process, a power cut): it is kept, replacing an older backup, and the run starts without one.
  files.replace(kWorkFileName, kBackupName);
}

}  // namespace tessoly
