/*
 * Opens the two fonts, then draws each numbered picture and writes it to the folder, returning 0
 * on success and 1 after a message to err. The fonts come first, so a missing one ends the run
 * before anything is created.
 */
#include "tools/nerika-mkpictures/PictureCatalogue.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/nerika-mkpictures/AboutIcon.h"
#include "tools/nerika-mkpictures/CellPictures.h"
#include "tools/nerika-mkpictures/FontFace.h"
#include "tools/nerika-mkpictures/Patterns.h"
#include "tools/nerika-mkpictures/TitlePicture.h"

int WritePictures(const std::filesystem::path& folder, std::ostream& err) {
    FontFace serif;
    FontFace sans;
    if (!serif.Open("DejaVuSerif-Bold.ttf") || !sans.Open("DejaVuSans.ttf")) {
        err << "nerika-mkpictures: DejaVu Serif Bold or DejaVu Sans not found (install fonts-dejavu-core)\n";
        return 1;
    }
    struct Entry {
        int number;
        std::function<Picture()> draw;
    };
    // Entries hold functions, so a picture is drawn only when its turn comes and is released once
    // written.
    const std::vector<Entry> pictures = {
        {108, [&] { return DrawTitlePicture(serif, sans); }},
        {136, DrawWaveTile},
        {138, DrawCircleTile},
        {161, DrawPracticePaper},
        {162, DrawAboutIcon},
        {165, [] { return DrawCell(CellKind::Selected); }},
        {166, [] { return DrawCell(CellKind::Normal); }},
        {167, [] { return DrawCell(CellKind::Disabled); }},
        {168, [] { return DrawCell(CellKind::Pressed); }},
    };
    std::error_code error;
    // A failure here is not reported at once; it shows up when the first picture cannot be
    // written.
    std::filesystem::create_directories(folder, error);
    for (const Entry& entry : pictures) {
        const std::filesystem::path path = folder / ("bitmap-" + std::to_string(entry.number) + ".png");
        // The first failure stops the run, and files already written stay.
        if (!entry.draw().WritePng(path)) {
            err << "nerika-mkpictures: cannot write " << path.string() << "\n";
            return 1;
        }
    }
    return 0;
}
