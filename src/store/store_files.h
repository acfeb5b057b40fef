#pragma once
// The files the editor's store keeps in the folder it works in. Only the editor writes them; the
// converter refuses them as outputs under any spelling.
namespace tessoly {

// The work file: the set being edited, or the loaded set itself.
inline constexpr char kWorkFileName[] = ".\\default.tsf";
// Beside the work file while a set is loaded: the set's name, for the next start after a kill.
inline constexpr char kLoadedNameFile[] = ".\\default.nam";
// The tile on the screen and an unsaved palette, kept after every change for the next start.
inline constexpr char kSideRecordName[] = ".\\default.cur";

inline constexpr const char* kStoreFiles[] = {kWorkFileName, kLoadedNameFile, kSideRecordName};

}  // namespace tessoly
