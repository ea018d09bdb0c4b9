/*
 * Builds the search folders, then runs the word dictionary, kanji and font checks in turn, all
 * adding to one report.
 */
#include "tools/nerika-install/DeviceCheck.h"

#include "core/SearchFolders.h"
#include "tools/nerika-install/FontFilesCheck.h"
#include "tools/nerika-install/KanjiFilesCheck.h"
#include "tools/nerika-install/WordDicCheck.h"

CheckReport CheckDevice() {
    CheckReport report;
    BuildSearchFolders();
    CheckWordDictionaries(report);
    CheckKanjiFiles(report);
    CheckFontFiles(report);
    return report;
}
