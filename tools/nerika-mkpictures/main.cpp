// nerika-mkpictures FOLDER
// Draws the program's bitmaps and writes them into FOLDER as bitmap-<number>.png.
#include <iostream>

#include "tools/nerika-mkpictures/PictureCatalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: nerika-mkpictures FOLDER\n";
        return 2;
    }
    return WritePictures(argv[1], std::cerr);
}
