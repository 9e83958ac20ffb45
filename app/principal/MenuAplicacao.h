#pragma once
// The main window's application menu (backstage): the maker's name, the pictures that open its map
// location, web site and social-network page in the browser, and "Sair".

#include <functional>

class QWidget;

namespace qv::app {

// The page, without parent; the addresses are the installation's settings ([Splash] Mapa, Site
// and Facebook of Conf/Sistema.ini), read when the page is made, each offered once. "Sair" runs `sair`.
QWidget* CriaMenuAplicacao(std::function<void()> sair);

}  // namespace qv::app
