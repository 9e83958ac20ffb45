#include "engines/core/ssl/DFeSSLCryptClass.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DonoSSL.h"
#include "engines/core/ssl/DFeSSLHttpClass.h"
#include "platform/text/Arquivo.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace dfe {

namespace fs = std::filesystem;

namespace cryptclass_detail {

// Day number of the local calendar date of an instant.
long DiaLocal(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;
  std::tm utc = tm;
  return static_cast<long>(timegm(&utc) / 86400);
}

long DiaLocal(TDFeDateTime t) { return DiaLocal(std::chrono::system_clock::to_time_t(t)); }

// The new content becomes visible under the final name only once it is on disk whole.
void GravarArquivoInteiro(const std::string& path, const std::string& content) {
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  fs::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(tmp, ec);
      throw EDFeException("Falha ao gravar o arquivo: " + path);
    }
  }
  fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  fs::rename(tmp, target);
}

}  // namespace cryptclass_detail

TDFeSSLCryptClass::TDFeSSLCryptClass(TDonoSSL& AOwner) : FOwner(AOwner) {}

TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

void TDFeSSLCryptClass::NaoSuportado(const std::string& operacao) const {
  throw EDFeException("\"" + operacao + "\" não suportado em: " + ClassName());
}

void* TDFeSSLCryptClass::GetCertContextWinApi() { return nullptr; }

std::string TDFeSSLCryptClass::GetCertPFXData() { return FOwner.DadosPFX(); }

void TDFeSSLCryptClass::CarregarCertificadoDeArquivo() {
  const std::string path = FOwner.ArquivoPFX();
  const auto content = qv::text::LeArquivo(path);
  if (!content) throw EDFeException("Arquivo: " + path + " não encontrado");
  FOwner.SetDadosPFX(*content);
  CarregarCertificadoDeDadosPFX();
}

void TDFeSSLCryptClass::CarregarCertificadoDeURL() {
  const std::string url = FOwner.URLPFX();
  const std::string arquivo = FOwner.ArquivoPFX();
  std::string cnpjAnterior;
  std::error_code ec;

  if (!arquivo.empty() && fs::exists(arquivo, ec)) {
    CarregarCertificadoDeArquivo();
    LerDadosCertificadoCarregado();
    const long hoje = cryptclass_detail::DiaLocal(std::time(nullptr));
    const long diasRestantes = cryptclass_detail::DiaLocal(FDadosCertificado.DataVenc) - hoje;
    cnpjAnterior = FDadosCertificado.CNPJ;
    bool usarCopia = diasRestantes > 15;
    if (!usarCopia) {
      const auto escrito = fs::last_write_time(arquivo, ec);
      if (!ec) {
        const auto sys = std::chrono::file_clock::to_sys(escrito);
        usarCopia = cryptclass_detail::DiaLocal(sys) >= hoje;
      }
    }
    if (usarCopia) return;
  }

  std::string resposta;
  const bool usaCert = FOwner.UseCertificateHTTP();
  FOwner.SetUseCertificateHTTP(false);
  try {
    resposta = FOwner.HTTPGet(url);
  } catch (...) {
    FOwner.SetUseCertificateHTTP(usaCert);
    throw;
  }
  FOwner.SetUseCertificateHTTP(usaCert);
  const int status = FOwner.HTTPResultCode();
  if (status < 200 || status > 202) {
    throw EDFeException("Http erro " + std::to_string(status) + ", baixando Certificado de " + url);
  }

  try {
    if (resposta.empty()) throw EDFeException("vazio");
    FOwner.SetDadosPFX(resposta);
    DescarregarCertificado();
    CarregarCertificadoDeDadosPFX();
  } catch (const std::exception&) {
    throw EDFeException("Certificado obtido de " + url + " é inválido");
  }

  if (!cnpjAnterior.empty()) {
    LerDadosCertificadoCarregado();
    if (FDadosCertificado.CNPJ != cnpjAnterior)
      throw EDFeException("CNPJ do Certificado obtido de " + url + " é diferente do CNPJ atual");
  }

  if (!arquivo.empty()) cryptclass_detail::GravarArquivoInteiro(arquivo, resposta);
}

void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX() {
  throw EDFeException("\"CarregarCertificadoDeDadosPFX\" não implementado em: " + ClassName());
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie() { NaoSuportado("CarregarCertificadoDeNumeroSerie"); }

void TDFeSSLCryptClass::LerDadosCertificadoCarregado() {}

void TDFeSSLCryptClass::Clear() {
  FDadosCertificado.Clear();
  FListaCertificados.Clear();
}

std::string TDFeSSLCryptClass::Versao() { return {}; }

std::string TDFeSSLCryptClass::CalcHash(std::istream&, TSSLDgst, bool) { NaoSuportado("CalcHash"); }

bool TDFeSSLCryptClass::ValidarHash(std::istream&, TSSLDgst, const std::string&, bool) {
  NaoSuportado("ValidarHash");
}

void TDFeSSLCryptClass::DescarregarCertificado() {
  Clear();
  FCertificadoLido = false;
}

std::string TDFeSSLCryptClass::SelecionarCertificado() { NaoSuportado("SelecionarCertificado"); }

void TDFeSSLCryptClass::LerCertificadosStore() { NaoSuportado("LerCertificadosStore"); }

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const std::string&) {
  NaoSuportado("CarregarCertificadoPublico");
}

void TDFeSSLCryptClass::CarregarCertificado() {
  DescarregarCertificado();
  Clear();
  if (!FOwner.URLPFX().empty())
    CarregarCertificadoDeURL();
  else if (!FOwner.DadosPFX().empty())
    CarregarCertificadoDeDadosPFX();
  else if (!FOwner.ArquivoPFX().empty())
    CarregarCertificadoDeArquivo();
  else if (!FOwner.NumeroSerie().empty())
    CarregarCertificadoDeNumeroSerie();
  else
    throw EDFeException("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
  LerDadosCertificadoCarregado();
  FCertificadoLido = true;
}

void TDFeSSLCryptClass::CarregarSeNecessarioParaCampos() {
  if (FDadosCertificado.NumeroSerie.empty() && !FCertificadoLido) CarregarCertificado();
}

std::string TDFeSSLCryptClass::CertNumeroSerie() {
  CarregarSeNecessarioParaCampos();
  return FDadosCertificado.NumeroSerie;
}
TDFeDateTime TDFeSSLCryptClass::CertDataVenc() {
  CarregarSeNecessarioParaCampos();
  return FDadosCertificado.DataVenc;
}
std::string TDFeSSLCryptClass::CertCertificadora() {
  CarregarSeNecessarioParaCampos();
  return FDadosCertificado.Certificadora;
}
std::string TDFeSSLCryptClass::CertIssuerName() {
  CarregarSeNecessarioParaCampos();
  return FDadosCertificado.IssuerName();
}
std::string TDFeSSLCryptClass::CertSubjectName() {
  CarregarSeNecessarioParaCampos();
  return FDadosCertificado.SubjectName();
}
std::string TDFeSSLCryptClass::CertRazaoSocial() {
  CarregarSeNecessarioParaCampos();
  return FDadosCertificado.RazaoSocial;
}
std::string TDFeSSLCryptClass::CertCNPJ() {
  CarregarSeNecessarioParaCampos();
  return FDadosCertificado.CNPJ;
}
TSSLTipoCertificado TDFeSSLCryptClass::CertTipo() {
  CarregarSeNecessarioParaCampos();
  return FDadosCertificado.Tipo;
}

}  // namespace dfe
