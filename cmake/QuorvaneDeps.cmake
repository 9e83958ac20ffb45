# Every library comes from a Debian package installed by scripts/setup.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
find_package(GTest 1.12 CONFIG REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PCRE2    REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(XMLSEC   REQUIRED IMPORTED_TARGET xmlsec1-openssl)
# The header must see the same CPPHTTPLIB_*_SUPPORT defines as the shared library was built with.
pkg_check_modules(HTTPLIB  REQUIRED IMPORTED_TARGET cpp-httplib)
# The application server's front: Boost.Asio's event loop and its TLS stream (header-only).
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS headers)
