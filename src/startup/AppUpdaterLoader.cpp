/*
 * This step reports success without doing any work or waiting.
 */
#include "startup/AppUpdaterLoader.h"

engine::AsyncTask<bool> AppUpdaterLoader::UpdateProgress() { co_return true; }
