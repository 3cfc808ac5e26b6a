/*
 * Passes the login step at once, switching the panel on after the base class has started the step
 * and off after the base class has ended it; ui may be left unset.
 */
#include "startup/ServerLoginLoader.h"

engine::AsyncTask<bool> ServerLoginLoader::UpdateProgress() { co_return true; }

engine::AsyncTask<void> ServerLoginLoader::StartProgress() {
  co_await Loader::StartProgress();
  if (ui) ui->SetActive(true);
}

engine::AsyncTask<void> ServerLoginLoader::EndProgress() {
  co_await Loader::EndProgress();
  if (ui) ui->SetActive(false);
}

engine::AsyncTask<void> ServerLoginLoader::GoogleSignIn() { co_return; }
engine::AsyncTask<void> ServerLoginLoader::YandexSignIn() { co_return; }
engine::AsyncTask<void> ServerLoginLoader::GuestSignIn() { co_return; }
