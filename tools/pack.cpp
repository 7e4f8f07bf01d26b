// korvane-pack SOURCE OUT: packs a game's content. korvane-pack --new-key FILE: makes a key to sign it with,
// and korvane-pack --public-key FILE prints that key's public key. See docs/content.md.

#include "tools/pack_tool.h"

int main(int argc, char** argv) { return korvane::PackTool(argc, argv); }
