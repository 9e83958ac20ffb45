# Every library comes from a Debian package installed by scripts/setup.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Test)
find_package(GTest 1.12 CONFIG REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(zstd REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(PCRE2    REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(XMLSEC   REQUIRED IMPORTED_TARGET xmlsec1-openssl)
# The X connection under Qt's windows: keys typed ahead of a box are taken from it (platform/ui).
pkg_check_modules(XCB      REQUIRED IMPORTED_TARGET xcb)
# The header must see the same CPPHTTPLIB_*_SUPPORT defines as the shared library was built with.
pkg_check_modules(HTTPLIB  REQUIRED IMPORTED_TARGET cpp-httplib)
# Debian ships the HTTP library compiled, without coverage counters or AddressSanitizer: fuzzed through it,
# the library's reading of the requests gives no feedback. A fuzz build compiles the same release's
# header-only form (server/tests/httplib) into every target that uses the library instead (the server,
# its fuzz targets, the fakes), with the poll() the package is built with, so that no function of the
# library comes from the uninstrumented system copy; a different installed release keeps the compiled one,
# since the copy would no longer be what the server runs.
if(QUORVANE_LIBFUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  if(HTTPLIB_VERSION VERSION_EQUAL 0.11.4)
    pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlidec libbrotlienc)
    set_property(TARGET PkgConfig::HTTPLIB PROPERTY INTERFACE_INCLUDE_DIRECTORIES
                 ${CMAKE_CURRENT_LIST_DIR}/../server/tests/httplib)
    set_property(TARGET PkgConfig::HTTPLIB APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS CPPHTTPLIB_USE_POLL)
    # The compiled library brought OpenSSL and Brotli with it; the header alone asks for them.
    set_property(TARGET PkgConfig::HTTPLIB APPEND PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::BROTLI OpenSSL::SSL
                 OpenSSL::Crypto ZLIB::ZLIB)
  else()
    message(WARNING "cpp-httplib ${HTTPLIB_VERSION} installed, server/tests/httplib holds 0.11.4: "
                    "the fuzz targets read requests through the uninstrumented library")
  endif()
endif()
# The application server's front: Boost.Asio's event loop and its TLS stream (header-only).
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS headers)
