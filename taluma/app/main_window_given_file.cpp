// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed to the program from outside, by its command line or by a second start: the file
// manager's "Open With Taluma" on a parameter file or a firmware image.
#include "main_window.h"

#include "file_types.h"

#include <QFileInfo>

using namespace firmware;
using namespace gimbal;
using namespace host;
using namespace texts;

namespace {

// The file types the two file buttons' dialogs offer, and what each button does with a file
// chosen there.
struct GivenFileKind {
    FileType (*type)();
    void (CVuzaduVizaRIDlg::*open)(const QString& path);
    // Only the dialog guarantees that the file is there. A missing parameter file is reported by
    // its load, as the button reports it; an image is never read before the upgrade, so a
    // missing one is refused here rather than at "Start Upgrade".
    bool refused_when_missing;
};

const GivenFileKind kGivenFileKinds[] = {
    {ParameterFileType, &CVuzaduVizaRIDlg::OpenParameterFile, false},
    {FirmwareFileType, &CVuzaduVizaRIDlg::ChooseFirmware, true},
};

}  // namespace

void CVuzaduVizaRIDlg::OpenGivenFile(const QString& path)
{
    const QFileInfo file(path);
    for (const GivenFileKind& kind : kGivenFileKinds) {
        if (file.suffix().compare(kind.type().defaultExtension, Qt::CaseInsensitive) != 0)
            continue;
        if (kind.refused_when_missing && !file.isFile())
            ShowStatus(kColourRed, IDS_FIRMWARE_FILE_NOT_FOUND);
        else
            (this->*kind.open)(path);
        return;
    }
    ShowStatus(kColourRed, IDS_FILE_TYPE_NOT_SUPPORTED);
}
