#pragma once
// TConfiguracoes: the engine's configuration tree, its INI persistence and the scrambled passwords.

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/ssl/DFeSSLTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dfe {

class TDFeSSL;
class TMemIniFile;
class TMotorDFe;
class TConfiguracoes;

// The byte scrambler of the configuration's passwords: byte i is combined by exclusive or with
// byte i mod n of the key; a byte equal to its key byte stays as it is. The same call unscrambles.
std::string StrCrypt(std::string_view texto, std::string_view chave);
// The folder of the running program, with its delimiter: where the default folders and files live.
std::string PastaDoPrograma();

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TDFeSSL;
using dfe::TMemIniFile;
using dfe::TMotorDFe;
using dfe::TConfiguracoes;
using dfe::StrCrypt;

// Raw-data resources of the program (the built-in service tables), found by name ignoring case.
namespace dfeRecursos {
void Registrar(std::string_view nome, std::string conteudo);
// Raises EDFeException "Recurso não encontrado: " + name.
std::string Ler(std::string_view nome);
}  // namespace dfeRecursos

namespace dfe {

class TGeralConf {
 public:
  explicit TGeralConf(TConfiguracoes& AConfiguracoes);
  virtual ~TGeralConf() = default;
  virtual void Assign(const TGeralConf& DeGeralConf);
  virtual void GravarIni(TMemIniFile& AIni) const;
  virtual void LerIni(const TMemIniFile& AIni);

  TSSLLib SSLLib() const { return FSSLLib; }
  void SetSSLLib(TSSLLib v);
  TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
  void SetSSLCryptLib(TSSLCryptLib v);
  TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
  void SetSSLHttpLib(TSSLHttpLib v);
  TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
  void SetSSLXmlSignLib(TSSLXmlSignLib v);
  int FormaEmissaoCodigo() const;
  // The stored format when it holds a placeholder of the writer's alerts, else the default.
  std::string FormatoAlerta() const;
  void SetFormatoAlerta(std::string v) { FFormatoAlerta = std::move(v); }

  dfeConversao::TpcnTipoEmissao FormaEmissao = dfeConversao::teNormal;
  bool Salvar = true;
  bool ExibirErroSchema = true;
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  bool ValidarDigest = true;

 protected:
  TConfiguracoes& fpConfiguracoes;

 private:
  void AtualizarSSLLib();
  TSSLLib FSSLLib = TSSLLib::libNone;
  TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
  TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
  TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
  std::string FFormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
  bool FAtualizarSSLLib = true;
};

class TWebServicesConf {
 public:
  explicit TWebServicesConf(TConfiguracoes& AConfiguracoes);
  virtual ~TWebServicesConf() = default;
  virtual std::string LerParamsArquivo();
  virtual std::string LerParamsRecurso();
  virtual void Assign(const TWebServicesConf& DeWebServicesConf);
  virtual void GravarIni(TMemIniFile& AIni) const;
  virtual void LerIni(const TMemIniFile& AIni);
  virtual void LerParams();

  const std::string& UF() const { return FUF; }
  // Only one of the 27 state abbreviations; any other raises EDFeException.
  void SetUF(const std::string& v);
  int UFCodigo() const { return FUFCodigo; }
  dfeConversao::TpcnTipoAmbiente Ambiente = dfeConversao::taHomologacao;
  int AmbienteCodigo() const;

  const std::string& ProxyHost() const { return FProxyHost; }
  void SetProxyHost(const std::string& v);
  const std::string& ProxyPort() const { return FProxyPort; }
  void SetProxyPort(const std::string& v);
  const std::string& ProxyUser() const { return FProxyUser; }
  void SetProxyUser(const std::string& v);
  const std::string& ProxyPass() const { return FProxyPass; }
  void SetProxyPass(const std::string& v);
  int Tentativas() const { return FTentativas; }
  void SetTentativas(int v) { FTentativas = v <= 0 ? 5 : v; }
  unsigned IntervaloTentativas() const { return FIntervaloTentativas; }
  void SetIntervaloTentativas(unsigned v) { FIntervaloTentativas = v < 1000 ? 1000 : v; }
  int TimeOut() const { return FTimeOut; }
  void SetTimeOut(int v);
  bool TimeOutPorThread() const { return FTimeOutPorThread; }
  void SetTimeOutPorThread(bool v);
  TSSLType SSLType() const { return FSSLType; }
  void SetSSLType(TSSLType v);

  bool Visualizar = false;
  unsigned AguardarConsultaRet = 0;
  bool AjustaAguardaConsultaRet = false;
  bool Salvar = false;
  std::vector<std::string> Params;
  std::string QuebradeLinha = "|";
  dfeAuxiliar::TTimeZoneConf TimeZoneConf;
  std::string ResourceName = "ServicosPadrao";

 protected:
  TConfiguracoes& fpConfiguracoes;

 private:
  std::string FUF = "SP";
  int FUFCodigo = 35;
  std::string FProxyHost, FProxyPort, FProxyUser, FProxyPass;
  int FTentativas = 5;
  unsigned FIntervaloTentativas = 1000;
  int FTimeOut = 5000;
  bool FTimeOutPorThread = false;
  TSSLType FSSLType = TSSLType::LT_TLSv1_2;
};

class TCertificadosConf {
 public:
  explicit TCertificadosConf(TConfiguracoes& AConfiguracoes);
  virtual ~TCertificadosConf() = default;
  virtual void Assign(const TCertificadosConf& DeCertificadosConf);
  virtual void GravarIni(TMemIniFile& AIni) const;
  virtual void LerIni(const TMemIniFile& AIni);

  const std::string& URLPFX() const { return FURLPFX; }
  void SetURLPFX(const std::string& v);
  const std::string& ArquivoPFX() const { return FArquivoPFX; }
  void SetArquivoPFX(const std::string& v);
  const std::string& DadosPFX() const { return FDadosPFX; }
  void SetDadosPFX(const std::string& v);
  const std::string& NumeroSerie() const { return FNumeroSerie; }
  void SetNumeroSerie(const std::string& v);
  // The password is held scrambled with a key drawn when it is written.
  std::string Senha() const;
  void SetSenha(const std::string& v);
  bool VerificarValidade = true;

 protected:
  TConfiguracoes& fpConfiguracoes;

 private:
  std::string FURLPFX, FArquivoPFX, FDadosPFX, FNumeroSerie;
  std::string FSenha, FK;
};

enum TTagOrdenacaoPath : std::uint8_t { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };
std::string TagOrdenacaoPathToStr(TTagOrdenacaoPath t);

struct TOrdenacaoPathItem {
  TTagOrdenacaoPath Item = opNenhum;
};

class TOrdenacaoPath {
 public:
  TOrdenacaoPathItem& Add() { return FItens.emplace_back(); }
  std::size_t Count() const { return FItens.size(); }
  TOrdenacaoPathItem& operator[](std::size_t i) { return FItens.at(i); }
  const TOrdenacaoPathItem& operator[](std::size_t i) const { return FItens.at(i); }
  void Clear() { FItens.clear(); }

 private:
  std::vector<TOrdenacaoPathItem> FItens;
};

struct TDownloadConf {
  std::string PathDownload;
  bool SepararPorNome = false;
};

class TArquivosConf {
 public:
  explicit TArquivosConf(TConfiguracoes& AConfiguracoes);
  virtual ~TArquivosConf() = default;
  virtual void Assign(const TArquivosConf& DeArquivosConf);
  virtual void GravarIni(TMemIniFile& AIni) const;
  virtual void LerIni(const TMemIniFile& AIni);
  virtual std::string GetPath(const std::string& APath, const std::string& ALiteral, const std::string& CNPJ = {},
                              const std::string& IE = {}, dfe::TDateTime Data = 0,
                              const std::string& ModeloDescr = {});
  std::string GetPathDownload(const std::string& xNome = {}, const std::string& CNPJ = {}, const std::string& IE = {},
                              dfe::TDateTime Data = 0);
  // The events' folder of a kind: APath (or the save folder) with the configured levels and, with
  // AdicionarLiteral, a sub-folder named after the event.
  std::string GetPathEventoDFe(const std::string& APath, dfeConversao::TpcnTpEvento tipoEvento,
                               const std::string& CNPJ = {}, const std::string& IE = {}, dfe::TDateTime Data = 0);
  std::string GetPathDownloadEvento(dfeConversao::TpcnTpEvento tipoEvento, const std::string& xNome = {},
                                    const std::string& CNPJ = {}, const std::string& IE = {}, dfe::TDateTime Data = 0);

  // The folders store their default (under the program folder) the first time they are read.
  std::string PathSalvar() const;
  void SetPathSalvar(const std::string& v) { FPathSalvar = v; }
  std::string PathSchemas() const;
  void SetPathSchemas(const std::string& v) { FPathSchemas = v; }
  std::string IniServicos() const;
  void SetIniServicos(const std::string& v) { FIniServicos = v; }
  bool SepararPorMes() const { return FSepararPorMes; }
  void SetSepararPorMes(bool v);
  bool SepararPorDia() const { return FSepararPorDia; }
  void SetSepararPorDia(bool v);

  bool Salvar = true;
  bool AdicionarLiteral = false;
  bool SepararPorCNPJ = false;
  bool SepararPorIE = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  TOrdenacaoPath OrdenacaoPath;
  TDownloadConf DownloadDFe;

 protected:
  TConfiguracoes& fpConfiguracoes;

 private:
  mutable std::string FPathSalvar, FPathSchemas, FIniServicos;
  bool FSepararPorMes = false;
  bool FSepararPorDia = false;
};

class TRespTecConf {
 public:
  explicit TRespTecConf(TConfiguracoes& AConfiguracoes);
  virtual ~TRespTecConf() = default;
  virtual void Assign(const TRespTecConf& DeRespTecConf);
  virtual void GravarIni(TMemIniFile& AIni) const;
  virtual void LerIni(const TMemIniFile& AIni);

  int IdCSRT = 0;
  std::string CSRT;

 protected:
  TConfiguracoes& fpConfiguracoes;
};

// The settings tree of one fiscal-document component. The sections are made by virtual
// factories the first time the tree is used, so a document kind's tree installs its own.
class TConfiguracoes {
 public:
  explicit TConfiguracoes(TMotorDFe* AOwner = nullptr);
  TConfiguracoes(TMotorDFe* AOwner, std::string aSessaoIni);
  virtual ~TConfiguracoes();
  TConfiguracoes(const TConfiguracoes&) = delete;
  TConfiguracoes& operator=(const TConfiguracoes&) = delete;

  TGeralConf& Geral();
  TWebServicesConf& WebServices();
  TCertificadosConf& Certificados();
  TArquivosConf& Arquivos();
  TRespTecConf& RespTec();

  virtual void Assign(TConfiguracoes& DeConfiguracoes);
  virtual void GravarIni(TMemIniFile& AIni);
  virtual void LerIni(const TMemIniFile& AIni);
  // Raises "Arquivo de Parâmetro não encontrado: " + name for a missing file.
  void LerParams(const std::string& NomeArqParams);

  TMotorDFe* Owner() const { return FOwner; }
  // The owner's facade, or none (a tree without owner, or an owner still being built).
  TDFeSSL* SSLDoOwner() const;

  std::string SessaoIni;
  std::string ChaveCryptINI;

 protected:
  virtual std::unique_ptr<TGeralConf> CriarGeralConf();
  virtual std::unique_ptr<TWebServicesConf> CriarWebServicesConf();
  virtual std::unique_ptr<TCertificadosConf> CriarCertificadosConf();
  virtual std::unique_ptr<TArquivosConf> CriarArquivosConf();
  virtual std::unique_ptr<TRespTecConf> CriarRespTecConf();

 private:
  void CriarSecoes();
  TMotorDFe* FOwner;
  std::unique_ptr<TGeralConf> FGeral;
  std::unique_ptr<TWebServicesConf> FWebServices;
  std::unique_ptr<TCertificadosConf> FCertificados;
  std::unique_ptr<TArquivosConf> FArquivos;
  std::unique_ptr<TRespTecConf> FRespTec;
};

}  // namespace dfe

// Callers outside the engine still name these without the namespace.
using dfe::TGeralConf;
using dfe::TWebServicesConf;
using dfe::TCertificadosConf;
using dfe::TTagOrdenacaoPath;
using dfe::TagOrdenacaoPathToStr;
using dfe::TOrdenacaoPathItem;
using dfe::TOrdenacaoPath;
using dfe::TDownloadConf;
using dfe::TArquivosConf;
using dfe::TRespTecConf;
using dfe::TConfiguracoes;
using enum dfe::TTagOrdenacaoPath;
