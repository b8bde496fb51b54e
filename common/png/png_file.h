// PNG files of 8-bit RGB pixels, rows from the top.
#pragma once
#include <string>
#include <vector>

// False when the file could not be written whole.
bool WritePngFile(const std::string &path, int width, int height, const std::vector<unsigned char> &rgb);
