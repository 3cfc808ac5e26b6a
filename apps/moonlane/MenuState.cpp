/*
 * Combines the menu object's visibility with its scene load; an unfinished load counts as having
 * left.
 */
#include "MenuState.h"

#include "engine/core/GameObject.h"
#include "menu/LN_MainMenuHandler.h"

bool MenuState::InMenu() {
  LN_MainMenuHandler* menu = LN_MainMenuHandler::Instance();
  auto loading = LN_MainMenuHandler::async();
  return menu && menu->gameObject()->activeInHierarchy() && (!loading || loading->isDone());
}
