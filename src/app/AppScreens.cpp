// `hideout --screens DIR`: the pictures of every screen, then stop (see ScreenAlbum).
#include <iostream>

#include "app/App.h"
#include "app/ScreenAlbum.h"
#include "platform/core/Log.h"

namespace hideout {

int App::RunScreens() {
    // Errors of the screens show on the console; ordinary lines would bury the file list.
    Log::SetConsole(true);
    Log::SetConsoleQuiet(true);
    ScreenAlbumOptions album;
    album.OutDir = *options.ScreensDir;
    album.ContactSheet = options.ContactSheet;
    album.Assets = options.Assets;
    album.TextSize = options.ScreensTextSize;
    return ScreenAlbum(album).Run(std::cout, std::cerr);
}

}  // namespace hideout
