#pragma once
// The main window's application menu (backstage): the maker's name and the pictures that open its
// map location, web site and social-network page in the browser.

class QWidget;

namespace qv::app {

// The page, without parent; the addresses are the installation's settings ([Splash] Mapa, Site
// and Facebook of Conf/Sistema.ini), read when the page is made.
QWidget* CriaMenuAplicacao();

}  // namespace qv::app
