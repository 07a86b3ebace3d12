/*
 * Looks up command-line arguments by zero-based index, not counting the program name.
 */
#pragma once

void StoreArgs(int argc, char** argv);

const char* ExeName();
int ArgCount();
const char* ArgAt(unsigned index);
bool FindArg(const char* text);
bool FindArgPrefix(const char* text);
int LastFoundArg();
