#pragma once
// nerika-install check, fonts: the small and the large HBF font as start-up finds them, their
// headers read by the system's HBF reader (its messages collected, not shown), and each bitmap
// file exactly as long as the code ranges that name it need.
class CheckReport;

void CheckFontFiles(CheckReport& report);
