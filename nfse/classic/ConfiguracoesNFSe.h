#pragma once
// TConfiguracoesNFSe: the classic NFS-e engine's configuration. Besides the settings every fiscal
// engine shares, it holds one municipality's calling convention, loaded by SetConfigMunicipio from the
// installation's parameter files: "Cidades.ini" (municipality → provider and address names) and one
// "<provider>.ini" per provider (SOAP version and prefixes, namespaces, what is signed, schemas, SOAP
// actions, addresses per environment, envelope templates, reply groups and credentials template).
// None of that knowledge is built into the engine.

#include <memory>
#include <string>
#include <vector>

#include "engines/core/comp/Configuracoes.h"
#include "nfse/classic/pnfsConversao.h"

namespace nfse::classic {

struct TConfigGeral {
  std::string VersaoSoap, Prefixo2, Prefixo3, Prefixo4, Identificador, QuebradeLinha;
  std::string RetornoNFSe, ProLinkNFSe, HomLinkNFSe, DadosSenha;
  bool UseCertificateHTTP = false;
};

struct TConfigRemover {
  bool QuebradeLinhaRetorno = false, EComercial = false, Tabulacao = false, TagQuebradeLinhaUnica = false,
       TagTransform = false;
};

struct TConfigNameSpace {
  std::string Producao, Homologacao;
};

struct TConfigAssinar {
  bool RPS = false, Lote = false, URI = false, ConsSit = false, ConsLote = false, ConsNFSeRps = false, ConsNFSe = false,
       Cancelar = false, RpsGerar = false, LoteGerar = false, SubstituirRps = false, Substituir = false,
       AbrirSessao = false, FecharSessao = false, ConsURL = false;
};

struct TConfigXML {
  std::string Layout, VersaoDados, VersaoXML, NameSpace;
  bool CabecalhoStr = false, DadosStr = false;
  std::string VersaoAtrib;
};

struct TConfigSchemas {
  bool Validar = false;
  std::string DefTipos, Cabecalho, ServicoTeste, ServicoEnviar, ServicoConSit, ServicoConLot, ServicoConRps,
      ServicoConSeqRps, ServicoConNfse, ServicoCancelar, ServicoGerar, ServicoEnviarSincrono, ServicoSubstituir,
      ServicoAbrirSessao, ServicoFecharSessao, ServicoConURL;
};

struct TConfigSoapAction {
  std::string Teste, Recepcionar, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono, Substituir,
      AbrirSessao, FecharSessao, ConsURL;
};

struct TConfigURL {
  std::string HomRecepcaoLoteRPS, HomConsultaLoteRPS, HomConsultaNFSeRPS, HomConsultaSitLoteRPS, HomConsultaSeqRPS,
      HomConsultaNFSe, HomCancelaNFSe, HomGerarNFSe, HomRecepcaoSincrono, HomSubstituiNFSe, HomAbrirSessao,
      HomFecharSessao, HomConsultaURL;
  std::string ProRecepcaoLoteRPS, ProConsultaLoteRPS, ProConsultaSeqRPS, ProConsultaNFSeRPS, ProConsultaSitLoteRPS,
      ProConsultaNFSe, ProCancelaNFSe, ProGerarNFSe, ProRecepcaoSincrono, ProSubstituiNFSe, ProAbrirSessao,
      ProFecharSessao, ProConsultaURL;
};

struct TParamEnvelope {
  std::string Envelope;
  bool IncluiEncodingCab = false, IncluiEncodingDados = false, CabecalhoStr = false, DadosStr = false;
  std::string TagGrupo, TagElemento, DocElemento, InfElemento;
};

struct TConfigEnvelope {
  std::string CabecalhoMsg;
  TParamEnvelope Recepcionar, Teste, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono, Substituir,
      AbrirSessao, FecharSessao, ConsURL;
};

struct TConfigGrupoMsgRet {
  std::string GrupoMsg, Recepcionar, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono, Substituir,
      AbrirSessao, FecharSessao, ConsURL;
};

struct TDadosSenhaParamsCollectionItem {
  std::string Param, Conteudo;
};

class TDadosSenhaParamsCollection {
 public:
  TDadosSenhaParamsCollectionItem& Add() { return FItems.emplace_back(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TDadosSenhaParamsCollectionItem& Items(int i) { return FItems.at(static_cast<std::size_t>(i)); }
  const TDadosSenhaParamsCollectionItem& Items(int i) const { return FItems.at(static_cast<std::size_t>(i)); }
  void SetItems(int i, const TDadosSenhaParamsCollectionItem& item) { Items(i) = item; }

 private:
  std::vector<TDadosSenhaParamsCollectionItem> FItems;
};

struct TDadosEmitente {
  std::string NomeFantasia, InscricaoEstadual, Endereco, Numero, CEP, Bairro, Complemento, Municipio, UF,
      CodigoMunicipio, Telefone, Email;
  void Assign(const TDadosEmitente& de) { *this = de; }
};

class TEmitenteConfNFSe {
 public:
  std::string CNPJ, InscMun, RazSocial, WebUser, WebSenha, WebFraseSecr, WebChaveAcesso;
  TDadosSenhaParamsCollection DadosSenhaParams;
  TDadosEmitente DadosEmitente;
  // The seven texts and the issuer's data; the password parameters stay.
  void Assign(const TEmitenteConfNFSe& de);
};

class TGeralConfNFSe : public TGeralConf {
 public:
  explicit TGeralConfNFSe(TConfiguracoes& AConfiguracoes) : TGeralConf(AConfiguracoes) {}
  void Assign(const TGeralConf& DeGeralConf) override;

  int CodigoMunicipio() const { return FCodigoMunicipio; }
  // The configured secrets no saved file, log line or error text may show: the passwords, the secret
  // phrase, the access keys and the values of the password parameters.
  std::vector<std::string> Segredos();
  // Stores the code and, when it is not 0, loads its parameters at once.
  void SetCodigoMunicipio(int codigo);
  // Loads the parameter files of the current municipality; raises dfe::EDFeException with
  // "Arquivo de Parâmetro não encontrado: " + the file, or "Código do Municipio [...] não Encontrado.".
  void SetConfigMunicipio();

  TnfseProvedor Provedor() const { return FProvedor; }
  const std::string& xProvedor() const { return FxProvedor; }
  const std::string& xMunicipio() const { return FxMunicipio; }
  const std::string& xUF() const { return FxUF; }
  const std::string& xNomeURL_H() const { return FxNomeURL_H; }
  const std::string& xNomeURL_P() const { return FxNomeURL_P; }
  const std::string& xLinkURL_H() const { return FxLinkURL_H; }
  const std::string& xLinkURL_P() const { return FxLinkURL_P; }
  const std::string& Banco_P() const { return FBanco_P; }
  const std::string& Banco_H() const { return FBanco_H; }

  const TConfigGeral& ConfigGeral() const { return FConfigGeral; }
  const TConfigRemover& ConfigRemover() const { return FConfigRemover; }
  const TConfigNameSpace& ConfigNameSpace() const { return FConfigNameSpace; }
  const TConfigAssinar& ConfigAssinar() const { return FConfigAssinar; }
  const TConfigXML& ConfigXML() const { return FConfigXML; }
  const TConfigSchemas& ConfigSchemas() const { return FConfigSchemas; }
  const TConfigSoapAction& ConfigSoapAction() const { return FConfigSoapAction; }
  const TConfigURL& ConfigURL() const { return FConfigURL; }
  const TConfigEnvelope& ConfigEnvelope() const { return FConfigEnvelope; }
  const TConfigGrupoMsgRet& ConfigGrupoMsgRet() const { return FConfigGrupoMsgRet; }

  std::string SenhaWeb, UserWeb, CNPJPrefeitura;
  bool ConsultaLoteAposEnvio = false;
  // Folders of the two parameter files; empty: the installation's "DFe/NFSe/ArqINI".
  std::string PathIniCidades, PathIniProvedor;
  TEmitenteConfNFSe Emitente;
  std::string Key, Auth, RequestId;
  int Resposta = 0;

 private:
  void LerCidades();
  void LerProvedor();

  int FCodigoMunicipio = 0;
  TnfseProvedor FProvedor = proNenhum;
  std::string FxProvedor, FxMunicipio, FxUF, FxNomeURL_H, FxNomeURL_P, FxLinkURL_H, FxLinkURL_P, FBanco_P, FBanco_H;
  TConfigGeral FConfigGeral;
  TConfigRemover FConfigRemover;
  TConfigNameSpace FConfigNameSpace;
  TConfigAssinar FConfigAssinar;
  TConfigXML FConfigXML;
  TConfigSchemas FConfigSchemas;
  TConfigSoapAction FConfigSoapAction;
  TConfigURL FConfigURL;
  TConfigEnvelope FConfigEnvelope;
  TConfigGrupoMsgRet FConfigGrupoMsgRet;
};

class TArquivosConfNFSe : public TArquivosConf {
 public:
  explicit TArquivosConfNFSe(TConfiguracoes& AConfiguracoes) : TArquivosConf(AConfiguracoes) {}
  void Assign(const TArquivosConf& DeArquivosConf) override;

  bool EmissaoPathNFSe = false;
  bool SalvarApenasNFSeProcessadas = false;
  std::string PathGer, PathRPS, PathNFSe, PathCan;
  bool NomeLongoNFSe = false;
  bool TabServicosExt = false;

  // The folders of generated files, RPS, notes and cancellations (created when missing).
  std::string GetPathGer(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {});
  std::string GetPathRPS(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {});
  std::string GetPathNFSe(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {});
  std::string GetPathCan(dfe::TDateTime Data = 0, const std::string& CNPJ = {}, const std::string& IE = {});

 private:
  std::string PastaPropriaOuGer(const std::string& pasta, const char* literal, dfe::TDateTime Data,
                                const std::string& CNPJ, const std::string& IE);
};

class TConfiguracoesNFSe : public TConfiguracoes {
 public:
  explicit TConfiguracoesNFSe(TMotorDFe* AOwner = nullptr);

  TGeralConfNFSe& Geral() { return static_cast<TGeralConfNFSe&>(TConfiguracoes::Geral()); }
  TArquivosConfNFSe& Arquivos() { return static_cast<TArquivosConfNFSe&>(TConfiguracoes::Arquivos()); }
  void Assign(TConfiguracoes& DeConfiguracoes) override;

 protected:
  std::unique_ptr<TGeralConf> CriarGeralConf() override;
  std::unique_ptr<TArquivosConf> CriarArquivosConf() override;
};

}  // namespace nfse::classic
