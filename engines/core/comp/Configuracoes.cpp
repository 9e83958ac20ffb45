#include "engines/core/comp/Configuracoes.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/MemIniFile.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace dfe {

namespace fs = std::filesystem;

namespace detail_conf {

const std::string kFormatoAlertaPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

std::string PastaPrograma() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  std::string p = ec ? fs::current_path().string() : exe.parent_path().string();
  if (p.empty() || p.back() != '/') p += '/';
  return p;
}

std::string ComDelimitador(const std::string& s) {
  std::string r = std::string(qv::text::Apara(s));
  if (!r.empty() && r.back() != '/') r += '/';
  return r;
}

std::map<std::string, std::string>& Recursos() {
  static std::map<std::string, std::string> m;
  return m;
}
std::mutex& RecursosLock() {
  static std::mutex m;
  return m;
}

// The stored key of the in-memory password: the time of day as "hhnnsszzz".
std::string NovaChave() {
  using namespace std::chrono;
  const auto agora = system_clock::now();
  const auto ms = duration_cast<milliseconds>(agora.time_since_epoch()).count() % 1000;
  const std::time_t t = system_clock::to_time_t(agora);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d%03d", local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
  return buf;
}

std::string ApenasAlfanumericos(std::string_view s) {
  std::string r;
  for (char c : s)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) r += c;
  return r;
}

}  // namespace detail_conf

std::string StrCrypt(std::string_view texto, std::string_view chave) {
  std::string r(texto);
  if (chave.empty()) return r;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const char k = chave[i % chave.size()];
    if (r[i] != k) r[i] = static_cast<char>(r[i] ^ k);
  }
  return r;
}

}  // namespace dfe

namespace dfe {
std::string PastaDoPrograma() { return detail_conf::PastaPrograma(); }
}  // namespace dfe

namespace dfeRecursos {
void Registrar(std::string_view nome, std::string conteudo) {
  std::lock_guard<std::mutex> g(dfe::detail_conf::RecursosLock());
  dfe::detail_conf::Recursos()[qv::text::Minusculas(nome)] = std::move(conteudo);
}
std::string Ler(std::string_view nome) {
  std::lock_guard<std::mutex> g(dfe::detail_conf::RecursosLock());
  const auto it = dfe::detail_conf::Recursos().find(qv::text::Minusculas(nome));
  if (it == dfe::detail_conf::Recursos().end()) throw EDFeException("Recurso não encontrado: " + std::string(nome));
  return it->second;
}
}  // namespace dfeRecursos

// ---- TGeralConf ---------------------------------------------------------------------------------

namespace dfe {

TGeralConf::TGeralConf(TConfiguracoes& AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

void TGeralConf::SetSSLLib(TSSLLib v) {
  FAtualizarSSLLib = false;
  struct Linha {
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
  };
  static constexpr Linha kTabela[] = {
      {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
      {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
      {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
      {TSSLLib::libCapicomSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
      {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
  };
  try {
    for (const auto& l : kTabela)
      if (l.lib == v) {
        SetSSLCryptLib(l.cry);
        SetSSLHttpLib(l.http);
        SetSSLXmlSignLib(l.xs);
      }
  } catch (...) {
    FAtualizarSSLLib = true;
    throw;
  }
  FAtualizarSSLLib = true;
  FSSLLib = v;
}

void TGeralConf::AtualizarSSLLib() {
  if (!FAtualizarSSLLib) return;
  using C = TSSLCryptLib;
  using H = TSSLHttpLib;
  using X = TSSLXmlSignLib;
  if (FSSLCryptLib == C::cryNone && FSSLHttpLib == H::httpNone && FSSLXmlSignLib == X::xsNone)
    FSSLLib = TSSLLib::libNone;
  else if (FSSLCryptLib == C::cryOpenSSL && FSSLHttpLib == H::httpOpenSSL && FSSLXmlSignLib == X::xsLibXml2)
    FSSLLib = TSSLLib::libOpenSSL;
  else if (FSSLCryptLib == C::cryCapicom && FSSLHttpLib == H::httpWinINet && FSSLXmlSignLib == X::xsMsXmlCapicom)
    FSSLLib = TSSLLib::libCapicom;
  else if (FSSLCryptLib == C::cryCapicom && FSSLHttpLib == H::httpIndy && FSSLXmlSignLib == X::xsMsXmlCapicom)
    FSSLLib = TSSLLib::libCapicomSoap;
  else if (FSSLCryptLib == C::cryWinCrypt && FSSLHttpLib == H::httpWinHttp && FSSLXmlSignLib == X::xsLibXml2)
    FSSLLib = TSSLLib::libWinCrypt;
  else
    FSSLLib = TSSLLib::libCustom;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib v) {
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetSSLCryptLib(v);
  FSSLCryptLib = v;
  AtualizarSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib v) {
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetSSLHttpLib(v);
  FSSLHttpLib = v;
  AtualizarSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib v) {
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetSSLXmlSignLib(v);
  FSSLXmlSignLib = v;
  AtualizarSSLLib();
}

int TGeralConf::FormaEmissaoCodigo() const { return qv::text::LeInteiro<int>(dfeConversao::TpEmisToStr(FormaEmissao)).value_or(0); }

std::string TGeralConf::FormatoAlerta() const {
  static constexpr std::string_view kMarcas[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
  if (!FFormatoAlerta.empty())
    for (auto m : kMarcas)
      if (FFormatoAlerta.find(m) != std::string::npos) return FFormatoAlerta;
  return detail_conf::kFormatoAlertaPadrao;
}

void TGeralConf::Assign(const TGeralConf& d) {
  SetSSLLib(d.SSLLib());
  SetSSLCryptLib(d.SSLCryptLib());
  SetSSLHttpLib(d.SSLHttpLib());
  SetSSLXmlSignLib(d.SSLXmlSignLib());
  FormaEmissao = d.FormaEmissao;
  Salvar = d.Salvar;
  ExibirErroSchema = d.ExibirErroSchema;
  SetFormatoAlerta(d.FormatoAlerta());
  RetirarAcentos = d.RetirarAcentos;
  RetirarEspacos = d.RetirarEspacos;
  ValidarDigest = d.ValidarDigest;
}

void TGeralConf::GravarIni(TMemIniFile& ini) const {
  ini.WriteInteger("DFe", "SSLCryptLib", static_cast<int>(FSSLCryptLib));
  ini.WriteInteger("DFe", "SSLHttpLib", static_cast<int>(FSSLHttpLib));
  ini.WriteInteger("DFe", "SSLXmlSignLib", static_cast<int>(FSSLXmlSignLib));
  const std::string& s = fpConfiguracoes.SessaoIni;
  if (s.empty()) return;
  ini.WriteInteger(s, "FormaEmissao", FormaEmissao);
  ini.WriteBool(s, "SalvarGer", Salvar);
  ini.WriteBool(s, "ExibirErroSchema", ExibirErroSchema);
  ini.WriteString(s, "FormatoAlerta", FormatoAlerta());
  ini.WriteBool(s, "RetirarAcentos", RetirarAcentos);
  ini.WriteBool(s, "RetirarEspacos", RetirarEspacos);
  ini.WriteBool(s, "IdentarXML", IdentarXML);
  ini.WriteBool(s, "ValidarDigest", ValidarDigest);
}

void TGeralConf::LerIni(const TMemIniFile& ini) {
  SetSSLCryptLib(static_cast<TSSLCryptLib>(ini.ReadInteger("DFe", "SSLCryptLib", static_cast<int>(FSSLCryptLib))));
  SetSSLHttpLib(static_cast<TSSLHttpLib>(ini.ReadInteger("DFe", "SSLHttpLib", static_cast<int>(FSSLHttpLib))));
  SetSSLXmlSignLib(
      static_cast<TSSLXmlSignLib>(ini.ReadInteger("DFe", "SSLXmlSignLib", static_cast<int>(FSSLXmlSignLib))));
  const std::string& s = fpConfiguracoes.SessaoIni;
  if (s.empty()) return;
  FormaEmissao = static_cast<dfeConversao::TpcnTipoEmissao>(ini.ReadInteger(s, "FormaEmissao", FormaEmissao));
  Salvar = ini.ReadBool(s, "SalvarGer", Salvar);
  ExibirErroSchema = ini.ReadBool(s, "ExibirErroSchema", ExibirErroSchema);
  SetFormatoAlerta(ini.ReadString(s, "FormatoAlerta", FormatoAlerta()));
  RetirarAcentos = ini.ReadBool(s, "RetirarAcentos", RetirarAcentos);
  RetirarEspacos = ini.ReadBool(s, "RetirarEspacos", RetirarEspacos);
  IdentarXML = ini.ReadBool(s, "IdentarXML", IdentarXML);
  ValidarDigest = ini.ReadBool(s, "ValidarDigest", ValidarDigest);
}

// ---- TWebServicesConf ---------------------------------------------------------------------------

TWebServicesConf::TWebServicesConf(TConfiguracoes& AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

void TWebServicesConf::SetUF(const std::string& v) {
  const int codigo = dfeConversao::UFtoCUF(v);
  // A document sent to the wrong state is worse than a stopped set-up: refuse what is not a state.
  if (codigo < 0) throw EDFeException("UF inválida: " + v);
  FUF = v;
  FUFCodigo = codigo;
}

int TWebServicesConf::AmbienteCodigo() const { return qv::text::LeInteiro<int>(dfeConversao::TpAmbToStr(Ambiente)).value_or(0); }

void TWebServicesConf::SetProxyHost(const std::string& v) {
  if (v == FProxyHost) return;
  FProxyHost = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetProxyHost(v);
}
void TWebServicesConf::SetProxyPort(const std::string& v) {
  if (v == FProxyPort) return;
  FProxyPort = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetProxyPort(v);
}
void TWebServicesConf::SetProxyUser(const std::string& v) {
  if (v == FProxyUser) return;
  FProxyUser = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetProxyUser(v);
}
void TWebServicesConf::SetProxyPass(const std::string& v) {
  if (v == FProxyPass) return;
  FProxyPass = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetProxyPass(v);
}
void TWebServicesConf::SetTimeOut(int v) {
  if (v == FTimeOut) return;
  FTimeOut = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetTimeOut(v);
}
void TWebServicesConf::SetTimeOutPorThread(bool v) {
  if (v == FTimeOutPorThread) return;
  FTimeOutPorThread = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetTimeOutPorThread(v);
}
void TWebServicesConf::SetSSLType(TSSLType v) {
  if (v == FSSLType) return;
  FSSLType = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetSSLType(v);
}

std::string TWebServicesConf::LerParamsArquivo() {
  const std::string nome = std::string(qv::text::Apara(fpConfiguracoes.Arquivos().IniServicos()));
  return qv::text::LeArquivo(nome).value_or("");
}

std::string TWebServicesConf::LerParamsRecurso() { return dfeRecursos::Ler(ResourceName); }

void TWebServicesConf::LerParams() {
  std::string texto = LerParamsArquivo();
  if (texto.empty()) texto = LerParamsRecurso();
  Params.clear();
  std::istringstream in(texto);
  std::string linha;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    Params.push_back(linha);
  }
}

void TWebServicesConf::Assign(const TWebServicesConf& d) {
  ResourceName = d.ResourceName;
  Visualizar = d.Visualizar;
  SetUF(d.UF());
  Ambiente = d.Ambiente;
  SetProxyHost(d.ProxyHost());
  SetProxyPort(d.ProxyPort());
  SetProxyUser(d.ProxyUser());
  SetProxyPass(d.ProxyPass());
  AguardarConsultaRet = d.AguardarConsultaRet;
  SetTentativas(d.Tentativas());
  SetIntervaloTentativas(d.IntervaloTentativas());
  AjustaAguardaConsultaRet = d.AjustaAguardaConsultaRet;
  Salvar = d.Salvar;
  QuebradeLinha = d.QuebradeLinha;
  SetSSLType(d.SSLType());
  SetTimeOut(d.TimeOut());
  SetTimeOutPorThread(d.TimeOutPorThread());
  Params = d.Params;
  TimeZoneConf.Assign(d.TimeZoneConf);
}

void TWebServicesConf::GravarIni(TMemIniFile& ini) const {
  ini.WriteString("DFe", "UF", FUF);
  ini.WriteInteger("DFe", "TimeZone.Modo", TimeZoneConf.ModoDeteccao());
  ini.WriteString("DFe", "TimeZone.Str", TimeZoneConf.TimeZoneStr());
  ini.WriteString("Proxy", "Servidor", FProxyHost);
  ini.WriteString("Proxy", "Porta", FProxyPort);
  ini.WriteString("Proxy", "Usuario", FProxyUser);
  const std::string& chave = fpConfiguracoes.ChaveCryptINI;
  ini.WriteString("Proxy", "Senha", chave.empty() ? std::string() : DFeSSLUtil::EncodeBase64(StrCrypt(FProxyPass, chave)));
  const std::string& s = fpConfiguracoes.SessaoIni;
  if (s.empty()) return;
  ini.WriteInteger(s, "Ambiente", Ambiente);
  ini.WriteBool(s, "SalvarWS", Salvar);
  ini.WriteInteger(s, "Timeout", FTimeOut);
  ini.WriteBool(s, "TimeoutPorThread", FTimeOutPorThread);
  ini.WriteBool(s, "Visualizar", Visualizar);
  ini.WriteBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
  ini.WriteInteger(s, "AguardarConsultaRet", static_cast<int>(AguardarConsultaRet));
  ini.WriteInteger(s, "IntervaloTentativas", static_cast<int>(FIntervaloTentativas));
  ini.WriteInteger(s, "Tentativas", FTentativas);
  ini.WriteInteger(s, "SSLType", static_cast<int>(FSSLType));
  ini.WriteString(s, "QuebradeLinha", QuebradeLinha);
}

void TWebServicesConf::LerIni(const TMemIniFile& ini) {
  SetUF(ini.ReadString("DFe", "UF", FUF));
  TimeZoneConf.SetModoDeteccao(
      static_cast<dfeAuxiliar::TTimeZoneModoDeteccao>(ini.ReadInteger("DFe", "TimeZone.Modo", TimeZoneConf.ModoDeteccao())));
  TimeZoneConf.SetTimeZoneStr(ini.ReadString("DFe", "TimeZone.Str", TimeZoneConf.TimeZoneStr()));
  SetProxyHost(ini.ReadString("Proxy", "Servidor", FProxyHost));
  SetProxyPort(ini.ReadString("Proxy", "Porta", FProxyPort));
  SetProxyUser(ini.ReadString("Proxy", "Usuario", FProxyUser));
  const std::string cifrada = ini.ReadString("Proxy", "Senha", {});
  const std::string chave = qv::text::Apara(fpConfiguracoes.ChaveCryptINI).empty() ? FProxyHost
                                                                                      : fpConfiguracoes.ChaveCryptINI;
  SetProxyPass(StrCrypt(DFeSSLUtil::DecodeBase64(cifrada), chave));
  const std::string& s = fpConfiguracoes.SessaoIni;
  if (s.empty()) return;
  Ambiente = static_cast<dfeConversao::TpcnTipoAmbiente>(ini.ReadInteger(s, "Ambiente", Ambiente));
  Salvar = ini.ReadBool(s, "SalvarWS", Salvar);
  SetTimeOut(ini.ReadInteger(s, "Timeout", FTimeOut));
  SetTimeOutPorThread(ini.ReadBool(s, "TimeoutPorThread", FTimeOutPorThread));
  Visualizar = ini.ReadBool(s, "Visualizar", Visualizar);
  AjustaAguardaConsultaRet = ini.ReadBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
  AguardarConsultaRet = static_cast<unsigned>(ini.ReadInteger(s, "AguardarConsultaRet", static_cast<int>(AguardarConsultaRet)));
  SetIntervaloTentativas(
      static_cast<unsigned>(ini.ReadInteger(s, "IntervaloTentativas", static_cast<int>(FIntervaloTentativas))));
  SetTentativas(ini.ReadInteger(s, "Tentativas", FTentativas));
  SetSSLType(static_cast<TSSLType>(ini.ReadInteger(s, "SSLType", static_cast<int>(FSSLType))));
  QuebradeLinha = ini.ReadString(s, "QuebradeLinha", QuebradeLinha);
}

// ---- TCertificadosConf --------------------------------------------------------------------------

TCertificadosConf::TCertificadosConf(TConfiguracoes& AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

void TCertificadosConf::SetURLPFX(const std::string& v) {
  if (v == FURLPFX) return;
  FURLPFX = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetURLPFX(v);
}
void TCertificadosConf::SetArquivoPFX(const std::string& v) {
  if (v == FArquivoPFX) return;
  FArquivoPFX = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetArquivoPFX(v);
}
void TCertificadosConf::SetDadosPFX(const std::string& v) {
  if (v == FDadosPFX) return;
  FDadosPFX = v;
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetDadosPFX(v);
}
void TCertificadosConf::SetNumeroSerie(const std::string& v) {
  if (v == FNumeroSerie) return;
  std::string s;
  for (char c : v)
    if (c != ' ') s += c;
  FNumeroSerie = std::string(qv::text::Apara(qv::text::Maiusculas(s)));
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetNumeroSerie(FNumeroSerie);
}

std::string TCertificadosConf::Senha() const { return StrCrypt(FSenha, FK); }

void TCertificadosConf::SetSenha(const std::string& v) {
  if (!FK.empty() && StrCrypt(v, FK) == FSenha) return;
  FK = detail_conf::NovaChave();
  FSenha = StrCrypt(v, FK);
  if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner()) ssl->SetSenha(v);
}

void TCertificadosConf::Assign(const TCertificadosConf& d) {
  SetDadosPFX(d.DadosPFX());
  SetSenha(d.Senha());
  SetNumeroSerie(d.NumeroSerie());
  SetArquivoPFX(d.ArquivoPFX());
  SetURLPFX(d.URLPFX());
}

void TCertificadosConf::GravarIni(TMemIniFile& ini) const {
  ini.WriteString("DFe", "URLPFX", FURLPFX);
  ini.WriteString("DFe", "ArquivoPFX", FArquivoPFX);
  ini.WriteString("DFe", "DadosPFX", DFeSSLUtil::EncodeBase64(FDadosPFX));
  const std::string& chave = fpConfiguracoes.ChaveCryptINI;
  ini.WriteString("DFe", "Senha", chave.empty() ? std::string() : DFeSSLUtil::EncodeBase64(StrCrypt(Senha(), chave)));
  ini.WriteString("DFe", "NumeroSerie", FNumeroSerie);
  ini.WriteBool("DFe", "VerificarValidade", VerificarValidade);
}

void TCertificadosConf::LerIni(const TMemIniFile& ini) {
  SetURLPFX(ini.ReadString("DFe", "URLPFX", FURLPFX));
  SetArquivoPFX(ini.ReadString("DFe", "ArquivoPFX", FArquivoPFX));
  SetDadosPFX(DFeSSLUtil::DecodeBase64(ini.ReadString("DFe", "DadosPFX", DFeSSLUtil::EncodeBase64(FDadosPFX))));
  const std::string senha = DFeSSLUtil::DecodeBase64(ini.ReadString("DFe", "Senha", {}));
  const std::string& chave = fpConfiguracoes.ChaveCryptINI;
  SetSenha(chave.empty() ? senha : StrCrypt(senha, chave));
  SetNumeroSerie(ini.ReadString("DFe", "NumeroSerie", FNumeroSerie));
  VerificarValidade = ini.ReadBool("DFe", "VerificarValidade", VerificarValidade);
}

// ---- TArquivosConf ------------------------------------------------------------------------------

std::string TagOrdenacaoPathToStr(TTagOrdenacaoPath t) {
  switch (t) {
    case opNenhum: return "(nenhum)";
    case opCNPJ: return "CNPJ";
    case opModelo: return "Modelo";
    case opData: return "Data";
    case opLiteral: return "Literal";
    case opIE: return "";
  }
  return {};
}

TArquivosConf::TArquivosConf(TConfiguracoes& AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

std::string TArquivosConf::PathSalvar() const {
  if (FPathSalvar.empty() && fpConfiguracoes.Owner()) FPathSalvar = detail_conf::PastaPrograma() + "Docs";
  FPathSalvar = detail_conf::ComDelimitador(FPathSalvar);
  return FPathSalvar;
}

std::string TArquivosConf::PathSchemas() const {
  if (FPathSchemas.empty() && fpConfiguracoes.Owner()) FPathSchemas = detail_conf::PastaPrograma() + "Schemas";
  FPathSchemas = detail_conf::ComDelimitador(FPathSchemas);
  return FPathSchemas;
}

std::string TArquivosConf::IniServicos() const {
  if (FIniServicos.empty() && fpConfiguracoes.Owner())
    FIniServicos = detail_conf::PastaPrograma() + fpConfiguracoes.WebServices().ResourceName + ".ini";
  return FIniServicos;
}

void TArquivosConf::SetSepararPorMes(bool v) {
  FSepararPorMes = v;
  if (!v) FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool v) {
  FSepararPorDia = v;
  if (v) FSepararPorMes = true;
}

void TArquivosConf::Assign(const TArquivosConf& d) {
  FPathSalvar = d.PathSalvar();
  FPathSchemas = d.PathSchemas();
  FIniServicos = d.IniServicos();
  Salvar = d.Salvar;
  AdicionarLiteral = d.AdicionarLiteral;
  SepararPorCNPJ = d.SepararPorCNPJ;
  SepararPorIE = d.SepararPorIE;
  SepararPorModelo = d.SepararPorModelo;
  SetSepararPorMes(d.SepararPorMes());
  SetSepararPorDia(d.SepararPorDia());
  DownloadDFe = d.DownloadDFe;
  OrdenacaoPath.Clear();
  for (std::size_t i = 0; i < d.OrdenacaoPath.Count(); ++i) OrdenacaoPath.Add().Item = d.OrdenacaoPath[i].Item;
}

void TArquivosConf::GravarIni(TMemIniFile& ini) const {
  const std::string& s = fpConfiguracoes.SessaoIni;
  if (s.empty()) return;
  ini.WriteString(s, "PathSalvar", PathSalvar());
  ini.WriteString(s, "PathSchemas", PathSchemas());
  ini.WriteString(s, "IniServicos", IniServicos());
  ini.WriteBool(s, "SalvarArq", Salvar);
  ini.WriteBool(s, "AdicionarLiteral", AdicionarLiteral);
  ini.WriteBool(s, "SepararPorCNPJ", SepararPorCNPJ);
  ini.WriteBool(s, "SepararPorIE", SepararPorIE);
  ini.WriteBool(s, "SepararPorModelo", SepararPorModelo);
  ini.WriteBool(s, "SepararPorAno", SepararPorAno);
  ini.WriteBool(s, "SepararPorMes", FSepararPorMes);
  ini.WriteBool(s, "SepararPorDia", FSepararPorDia);
  ini.WriteString(s, "Download.PathDownload", DownloadDFe.PathDownload);
  ini.WriteBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(const TMemIniFile& ini) {
  const std::string& s = fpConfiguracoes.SessaoIni;
  if (s.empty()) return;
  FPathSalvar = ini.ReadString(s, "PathSalvar", PathSalvar());
  FPathSchemas = ini.ReadString(s, "PathSchemas", PathSchemas());
  FIniServicos = ini.ReadString(s, "IniServicos", IniServicos());
  Salvar = ini.ReadBool(s, "SalvarArq", Salvar);
  AdicionarLiteral = ini.ReadBool(s, "AdicionarLiteral", AdicionarLiteral);
  SepararPorCNPJ = ini.ReadBool(s, "SepararPorCNPJ", SepararPorCNPJ);
  SepararPorIE = ini.ReadBool(s, "SepararPorIE", SepararPorIE);
  SepararPorModelo = ini.ReadBool(s, "SepararPorModelo", SepararPorModelo);
  SepararPorAno = ini.ReadBool(s, "SepararPorAno", SepararPorAno);
  SetSepararPorMes(ini.ReadBool(s, "SepararPorMes", FSepararPorMes));
  SetSepararPorDia(ini.ReadBool(s, "SepararPorDia", FSepararPorDia));
  DownloadDFe.PathDownload = ini.ReadString(s, "Download.PathDownload", DownloadDFe.PathDownload);
  DownloadDFe.SepararPorNome = ini.ReadBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

std::string TArquivosConf::GetPath(const std::string& APath, const std::string& ALiteral, const std::string& CNPJ,
                                   const std::string& IE, dfe::TDateTime Data, const std::string& ModeloDescr) {
  std::string dir = APath.empty() ? PathSalvar() : APath;
  if (OrdenacaoPath.Count() == 0) {
    if (SepararPorCNPJ) OrdenacaoPath.Add().Item = opCNPJ;
    if (SepararPorIE) OrdenacaoPath.Add().Item = opIE;
    if (SepararPorModelo) OrdenacaoPath.Add().Item = opModelo;
    if (SepararPorAno || FSepararPorMes || FSepararPorDia) OrdenacaoPath.Add().Item = opData;
    if (AdicionarLiteral) OrdenacaoPath.Add().Item = opLiteral;
  }
  const std::string base = dir;
  auto nivel = [&dir](const std::string& parte) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    dir += parte;
  };
  for (std::size_t i = 0; i < OrdenacaoPath.Count(); ++i) {
    switch (OrdenacaoPath[i].Item) {
      case opCNPJ: {
        std::string d = qv::text::SemMascaraDocumento(CNPJ);
        if (d.empty())
          if (TDFeSSL* ssl = fpConfiguracoes.SSLDoOwner())
            if (ssl->CertificadoLido()) d = qv::text::SemMascaraDocumento(ssl->CertCNPJ());
        if (!d.empty()) nivel(d);
        break;
      }
      case opModelo: {
        std::string m = ModeloDescr;
        if (m.empty() && fpConfiguracoes.Owner()) m = fpConfiguracoes.Owner()->GetNomeModeloDFe();
        nivel(m);
        break;
      }
      case opData: {
        const auto p = dfe::DecodeDateTime(Data == 0 ? dfe::Agora() : Data);
        char buf[16];
        if (SepararPorAno) {
          std::snprintf(buf, sizeof buf, "%04d", p.ano);
          nivel(buf);
        }
        if (FSepararPorMes) {
          if (SepararPorAno)
            std::snprintf(buf, sizeof buf, "%02d", p.mes);
          else
            std::snprintf(buf, sizeof buf, "%04d%02d", p.ano, p.mes);
          nivel(buf);
          if (FSepararPorDia) {
            std::snprintf(buf, sizeof buf, "%02d", p.dia);
            nivel(buf);
          }
        }
        break;
      }
      case opLiteral: {
        std::string semBarra = dir;
        while (!semBarra.empty() && semBarra.back() == '/') semBarra.pop_back();
        if (!ALiteral.empty() && !semBarra.ends_with(ALiteral)) nivel(ALiteral);
        break;
      }
      case opIE: {
        const std::string d = qv::text::SoDigitos(IE);
        if (!d.empty()) nivel(d);
        break;
      }
      case opNenhum: break;
    }
  }
  if (dir != base)
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!dir.empty()) fs::create_directories(dir);
  return dir;
}

std::string TArquivosConf::GetPathDownload(const std::string& xNome, const std::string& CNPJ, const std::string& IE,
                                           dfe::TDateTime Data) {
  if (DownloadDFe.PathDownload.empty()) DownloadDFe.PathDownload = PathSalvar();
  std::string base = DownloadDFe.PathDownload;
  if (DownloadDFe.SepararPorNome && !xNome.empty()) {
    const std::string nome = detail_conf::ApenasAlfanumericos(xNome);
    if (!nome.empty()) base = detail_conf::ComDelimitador(base) + nome;
  }
  return GetPath(base, "Down", CNPJ, IE, Data, "");
}

std::string TArquivosConf::GetPathDownloadEvento(dfeConversao::TpcnTpEvento tipoEvento, const std::string& xNome,
                                                 const std::string& CNPJ, const std::string& IE, dfe::TDateTime Data) {
  if (DownloadDFe.PathDownload.empty()) DownloadDFe.PathDownload = PathSalvar();
  std::string base = DownloadDFe.PathDownload;
  if (DownloadDFe.SepararPorNome && !xNome.empty()) {
    const std::string nome = detail_conf::ApenasAlfanumericos(xNome);
    if (!nome.empty()) base = detail_conf::ComDelimitador(base) + nome;
  }
  std::string dir = GetPath(base, "Evento", CNPJ, IE, Data, "");
  if (AdicionarLiteral) {
    const std::string desc = dfeConversao::TpEventoToDescStr(tipoEvento);
    if (!desc.empty()) {
      dir = detail_conf::ComDelimitador(dir) + desc;
      fs::create_directories(dir);
    }
  }
  return dir;
}

std::string TArquivosConf::GetPathEventoDFe(const std::string& APath, dfeConversao::TpcnTpEvento tipoEvento,
                                            const std::string& CNPJ, const std::string& IE, dfe::TDateTime Data) {
  std::string dir = GetPath(APath, "Evento", CNPJ, IE, Data);
  if (AdicionarLiteral) {
    const std::string desc = dfeConversao::TpEventoToDescStr(tipoEvento);
    if (!desc.empty()) dir = detail_conf::ComDelimitador(dir) + desc;
  }
  return dir;
}

// ---- TRespTecConf -------------------------------------------------------------------------------

TRespTecConf::TRespTecConf(TConfiguracoes& AConfiguracoes) : fpConfiguracoes(AConfiguracoes) {}

void TRespTecConf::Assign(const TRespTecConf& d) {
  IdCSRT = d.IdCSRT;
  CSRT = d.CSRT;
}

void TRespTecConf::GravarIni(TMemIniFile& ini) const {
  if (fpConfiguracoes.SessaoIni.empty()) return;
  // The code itself is a secret: only its number goes to the file.
  ini.WriteInteger(fpConfiguracoes.SessaoIni, "IdCSRT", IdCSRT);
}

void TRespTecConf::LerIni(const TMemIniFile& ini) {
  const std::string& s = fpConfiguracoes.SessaoIni;
  if (s.empty()) return;
  IdCSRT = ini.ReadInteger(s, "IdCSRT", IdCSRT);
  if (ini.ValueExists(s, "CSRT")) CSRT = ini.ReadString(s, "CSRT", CSRT);
}

// ---- TConfiguracoes -----------------------------------------------------------------------------

TConfiguracoes::TConfiguracoes(TMotorDFe* AOwner) : FOwner(AOwner) {}

TConfiguracoes::TConfiguracoes(TMotorDFe* AOwner, std::string aSessaoIni)
    : SessaoIni(std::move(aSessaoIni)), FOwner(AOwner) {}

TConfiguracoes::~TConfiguracoes() {
  FGeral.reset();
  FWebServices.reset();
  FCertificados.reset();
  FArquivos.reset();
  FRespTec.reset();
}

void TConfiguracoes::CriarSecoes() {
  if (FGeral) return;
  FGeral = CriarGeralConf();
  FWebServices = CriarWebServicesConf();
  FCertificados = CriarCertificadosConf();
  FArquivos = CriarArquivosConf();
  FRespTec = CriarRespTecConf();
}

TGeralConf& TConfiguracoes::Geral() {
  CriarSecoes();
  return *FGeral;
}
TWebServicesConf& TConfiguracoes::WebServices() {
  CriarSecoes();
  return *FWebServices;
}
TCertificadosConf& TConfiguracoes::Certificados() {
  CriarSecoes();
  return *FCertificados;
}
TArquivosConf& TConfiguracoes::Arquivos() {
  CriarSecoes();
  return *FArquivos;
}
TRespTecConf& TConfiguracoes::RespTec() {
  CriarSecoes();
  return *FRespTec;
}

std::unique_ptr<TGeralConf> TConfiguracoes::CriarGeralConf() { return std::make_unique<TGeralConf>(*this); }
std::unique_ptr<TWebServicesConf> TConfiguracoes::CriarWebServicesConf() {
  return std::make_unique<TWebServicesConf>(*this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::CriarCertificadosConf() {
  return std::make_unique<TCertificadosConf>(*this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::CriarArquivosConf() { return std::make_unique<TArquivosConf>(*this); }
std::unique_ptr<TRespTecConf> TConfiguracoes::CriarRespTecConf() { return std::make_unique<TRespTecConf>(*this); }

TDFeSSL* TConfiguracoes::SSLDoOwner() const { return FOwner ? FOwner->SSLSeCriado() : nullptr; }

void TConfiguracoes::Assign(TConfiguracoes& d) {
  Geral().Assign(d.Geral());
  WebServices().Assign(d.WebServices());
  Certificados().Assign(d.Certificados());
  Arquivos().Assign(d.Arquivos());
  RespTec().Assign(d.RespTec());
}

void TConfiguracoes::GravarIni(TMemIniFile& AIni) {
  Geral().GravarIni(AIni);
  WebServices().GravarIni(AIni);
  Certificados().GravarIni(AIni);
  Arquivos().GravarIni(AIni);
  RespTec().GravarIni(AIni);
}

void TConfiguracoes::LerIni(const TMemIniFile& AIni) {
  Geral().LerIni(AIni);
  WebServices().LerIni(AIni);
  Certificados().LerIni(AIni);
  Arquivos().LerIni(AIni);
  RespTec().LerIni(AIni);
}

void TConfiguracoes::LerParams(const std::string& NomeArqParams) {
  if (!fs::exists(NomeArqParams)) throw EDFeException("Arquivo de Parâmetro não encontrado: " + NomeArqParams);
  std::ifstream in(NomeArqParams, std::ios::binary);
  std::vector<std::string> linhas;
  std::string linha;
  while (std::getline(in, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    linhas.push_back(linha);
  }
  WebServices().Params = std::move(linhas);
}

}  // namespace dfe
