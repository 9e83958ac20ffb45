// The tax simulator's stand-in: started with the request file's path and "laudo", it reads the
// request and writes simulador.xml.html beside it after QV_SIMULADOR_ATRASO_MS milliseconds (0 by
// default; below 0 never), as the real program writes its report.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 3 || std::string(argv[2]) != "laudo") {
    std::fprintf(stderr, "usage: quorvane-simulador-imendes PATH/simulador.json laudo\n");
    return 2;
  }
  const std::filesystem::path pedido = argv[1];
  std::ifstream in(pedido, std::ios::binary);
  if (!in) return 1;
  std::stringstream conteudo;
  conteudo << in.rdbuf();
  const char* atraso = std::getenv("QV_SIMULADOR_ATRASO_MS");
  const long ms = atraso ? std::atol(atraso) : 0;
  if (ms < 0) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  const auto pasta = pedido.parent_path();
  {
    std::ofstream xml(pasta / "simulador.xml", std::ios::binary);
    xml << "<simulador/>\n";
  }
  // Written under another name first, so the program never sees half a report.
  const auto parcial = pasta / "simulador.xml.html.tmp";
  {
    std::ofstream html(parcial, std::ios::binary);
    html << "<html><body><h1>Laudo do simulador</h1><pre>" << conteudo.str() << "</pre></body></html>\n";
  }
  std::filesystem::rename(parcial, pasta / "simulador.xml.html");
  return 0;
}
