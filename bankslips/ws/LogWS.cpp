// The web services' log: its file, the masking of secrets in what is written, and the writing itself, which the
// dispatcher, the clients and the token requests all do. Below them all.

#include "bankslips/ws/BoletoWS.h"

#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/WebService.h"
#include "platform/data/DateTime.h"
#include "platform/http/Segredos.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv::boleto {

namespace fs = std::filesystem;

std::string ArquivoLogWS(const TMotorBoleto& boleto) {
  const TArquivos& a = boleto.Configuracoes().Arquivos;
  const std::string nome = a.NomeArquivoLog.empty() ? "ArqBoletoWS.log" : a.NomeArquivoLog;
  // Without a folder of its own the log goes with the program's other logs.
  if (a.PathGravarRegistro.empty()) return (qv::os::InstallRoot::Log() / fs::path(nome).filename()).string();
  std::error_code ec;
  if (fs::is_directory(a.PathGravarRegistro, ec))
    return (fs::path(a.PathGravarRegistro) / fs::path(nome).filename()).string();
  return nome;
}

std::string MascararLogWS(const std::string& texto) {
  std::istringstream in(texto);
  std::string linha, out;
  bool primeira = true;
  while (std::getline(in, linha)) {
    const bool cr = !linha.empty() && linha.back() == '\r';
    if (cr) linha.pop_back();
    std::string m = qv::platform::MascaraCabecalho(linha);
    // A JSON body may follow a caption on its line ("Corpo da resposta:{...}").
    const auto json = m.find_first_of("{[");
    const std::string mascarado =
        json == std::string::npos ? m : m.substr(0, json) + qv::platform::MascaraSegredos(m.substr(json));
    if (mascarado != m)
      m = mascarado;
    else if (m.find('=') != std::string::npos)
      m = qv::platform::MascaraParametros(m);
    m = qv::platform::MascaraElementoXml(m, "token");
    if (!primeira) out += "\n";
    out += m + (cr ? "\r" : "");
    primeira = false;
  }
  if (!texto.empty() && texto.back() == '\n') out += "\n";
  return out;
}

void GravarLogWS(TMotorBoleto& boleto, const std::string& texto) {
  const TArquivos& a = boleto.Configuracoes().Arquivos;
  const std::string mascarado = MascararLogWS(texto);
  bool tratado = false;
  if (a.OnGravarLog) a.OnGravarLog(mascarado, tratado);
  if (!tratado && a.LogNivel == TNivelLog::logNenhum) return;
  const std::string arquivo = ArquivoLogWS(boleto);
  if (arquivo.empty()) return;
  if (a.PathGravarRegistro.empty()) {
    std::error_code ec;
    fs::create_directories(qv::os::InstallRoot::Log(), ec);
  }
  const qv::data::DateTime agora = qv::data::DateTime::Agora();
  char carimbo[32];
  std::snprintf(carimbo, sizeof carimbo, "%02d/%02d/%02d %02d:%02d:%02d:%03d", agora.GetDate().Dia(),
                agora.GetDate().Mes(), agora.GetDate().Ano() % 100, agora.GetTime().Hora(), agora.GetTime().Minuto(),
                agora.GetTime().Segundo(), agora.GetTime().Milissegundo());
  std::ofstream f(arquivo, std::ios::binary | std::ios::app);
  f << qv::text::Utf8ParaWindows1252(std::string(carimbo) + " - " + mascarado) << "\r\n";
}

void TBoletoWS::DoLog(const std::string& texto) { GravarLogWS(fBoleto, texto); }

}  // namespace qv::boleto
