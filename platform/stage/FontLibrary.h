#pragma once

// The process's FreeType library, made on first use and kept for the process.
// Internal to the drawing code.

typedef struct FT_LibraryRec_* FT_Library;

namespace stage {

FT_Library fontLibrary();

} // namespace stage
