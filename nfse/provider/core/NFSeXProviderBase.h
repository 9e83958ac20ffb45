#pragma once
// TNFSeXProvider: what every provider class shares. It owns the five parameter records with their
// defaults (base, then the registry, then what a layout or unit sets after calling the base), runs every
// public service through one fixed pipeline (build, sign, validate, send, read; each step only while Erros is
// empty), signs requests on the component's signing object and gives the ABRASF codes of the
// layout-dependent conversions from tables a unit may replace row by row. A layout supplies the request
// building, wrapping and reply reading of each service and the factories of its writer, reader and client.
//
// Promises: after any service Sucesso is true only beside an empty Erros, and the component's status is idle
// on every exit, also when a step raises (the exception still reaches the caller).

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Texto.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace dfe {
class TMotorDFe;
}

namespace nfse::provider {

class TNFSeWClass;
class TNFSeRClass;
class TNotaFiscal;
class TMotorNFSeX;
class TNFSeXWebservice;
class TConfiguracoesNFSe;

// The engine's own message codes, transcribed once; the detail of "X003", "X005", "X800", "X801" and "X999"
// follows the text.
std::string_view DescricaoErroNFSe(std::string_view codigo);

// The services that run the common pipeline, each with its answer class.
#define QV_NFSE_GRUPOS(X)                                                                               \
  X(Emite, TNFSeEmiteResponse) X(ConsultaSituacao, TNFSeConsultaSituacaoResponse)                      \
  X(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse) X(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse) \
  X(ConsultaNFSe, TNFSeConsultaNFSeResponse) X(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse)        \
  X(CancelaNFSe, TNFSeCancelaNFSeResponse) X(SubstituiNFSe, TNFSeSubstituiNFSeResponse)                \
  X(GerarToken, TNFSeGerarTokenResponse) X(EnviarEvento, TNFSeEnviarEventoResponse)                    \
  X(ConsultarEvento, TNFSeConsultarEventoResponse) X(ConsultarDFe, TNFSeConsultarDFeResponse)          \
  X(ConsultarParam, TNFSeConsultarParamResponse) X(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse)

// One row of a code table: the value and the text a layout writes for it.
template <class E>
struct TCodigo {
  E Valor;
  std::string_view Texto;
};

// A family's table: to text the last row with the value, from text the last row whose text matches ignoring
// case (the first row's value with ok false when none does).
template <class E>
struct TTabelaCodigos {
  std::span<const TCodigo<E>> Linhas;
  std::string ParaTexto(E t) const {
    std::string r;
    for (const auto& l : Linhas)
      if (l.Valor == t) r = std::string(l.Texto);
    return r;
  }
  E DeTexto(bool& ok, std::string_view s) const {
    ok = false;
    E r = Linhas.empty() ? E{} : Linhas.front().Valor;
    for (const auto& l : Linhas)
      if (qv::text::IguaisSemCaixa(l.Texto, s)) {
        r = l.Valor;
        ok = true;
      }
    return r;
  }
};

class TNFSeXProvider : public INFSeXProvider {
 public:
  // Raises EDFeException "Componente MotorNFSeX não informado" without an owner. The most derived
  // DefinirPadroes runs from Inicializar, which the manager's factories call right after construction.
  explicit TNFSeXProvider(dfe::TMotorDFe* AOwner);
  ~TNFSeXProvider() override;

  // Runs DefinirPadroes once the derived object exists (a constructor cannot reach the override).
  void Inicializar() { DefinirPadroes(); }
  template <class P, class... A>
  static std::shared_ptr<P> Criar(A&&... a) {
    auto p = std::make_shared<P>(std::forward<A>(a)...);
    p->Inicializar();
    return p;
  }

  TConfigGeral& GetConfigGeral() override { return FConfigGeral; }
  TConfigWebServices& GetConfigWebServices() override { return FConfigWebServices; }
  TConfigMsgDados& GetConfigMsgDados() override { return FConfigMsgDados; }
  TConfigAssinar& GetConfigAssinar() override { return FConfigAssinar; }
  TConfigSchemas& GetConfigSchemas() override { return FConfigSchemas; }
  std::string GetSchemaPath() override;

  bool GerarXml(const TNFSe& aNFSe, std::string& aXml, std::string& aAlerts) override;
  bool LerXML(const std::string& aXML, TNFSe& aNFSe, TtpXML& ATipo, std::string& aXmlTratado) override;

  void GeraLote() override;
  void Emite() override;
  void ConsultaSituacao() override;
  void ConsultaLoteRps() override;
  void ConsultaNFSeporRps() override;
  void ConsultaNFSe() override;
  void ConsultaLinkNFSe() override;
  void CancelaNFSe() override;
  void SubstituiNFSe() override;
  void GerarToken() override;
  void EnviarEvento() override;
  void ConsultarEvento() override;
  void ConsultarDFe() override;
  void ConsultarParam() override;
  void ConsultarSeqRps() override;

  // A text declaring UTF-8 in its first 50 characters as it is; any other gets the engine's declaration in
  // place of its own, its bytes read as Latin-1 when they are not UTF-8.
  virtual std::string ConverterXmlParaUTF8(const std::string& Xml);
  // The breaks that lay the markup out (CR LF, lone CR or LF) become NovaQuebra (an empty one removes them);
  // a break inside a text stays, as "&#13;"/"&#10;". A blank text is returned as it is.
  virtual std::string TrocarQuebraDeLinha(const std::string& Texto, const std::string& NovaQuebra);

  // The tokens the services handed out, one per issuer and municipality, kept by the component (so a
  // provider made afresh for another municipality and back finds them). TokenAtual is the one kept for
  // the component's current issuer and municipality (empty before a token call gave one); only a successful
  // call with a token replaces it. SegredosObtidos lists them all for hiding in saved files and logs.
  std::string TokenAtual();
  void GuardarTokenObtido(const std::string& Token);
  void GuardarTokenObtido(const TNFSeGerarTokenResponse& Response);
  // The token kept, or the one the issuer's settings give when no token call gave one.
  std::string TokenAtualOuConfigurado();
  std::vector<std::string> SegredosObtidos() const override;
  // The issuer's configured secrets and the tokens obtained: what no saved copy or log line may hold.
  std::vector<std::string> Segredos();
  // The first credential the unit's system requires and lacks: X119 for a login with neither user nor
  // password, X124 for the access key, X125 for the authorisation key (a token the service handed out
  // stands for it; the token call itself, which obtains one, needs none). A login half set is left to the
  // unit, which knows which half its system takes.
  void VerificarCredenciais(TNFSeWebserviceResponse& Response, bool ObtemToken = false);

  std::string ObterUrlServico(TMetodo AMetodo);
  void AplicarSchemaUnico(const std::string& aNome);
  void AplicarNameSpaceMensagens(const std::string& aNameSpace);

  // Request helpers; an empty result leaves the element or attribute out.
  std::string MontarCabecalho(const std::string& aNameSpace = {});
  static std::string MontarTagCpfCnpj(std::string_view CpfCnpj, const std::string& Prefixo = {});
  static std::string MontarTagInscricaoMunicipal(const std::string& IM, const std::string& Prefixo = {});
  virtual std::string GerarIdLote(const std::string& NumeroLote);
  virtual std::string GerarIdCancelamento(const std::string& CNPJ, const std::string& IM,
                                          const std::string& NumeroNFSe);
  // Raises the two quote messages when the element's Id attribute is not quoted.
  virtual std::string GerarIdAssinatura(const std::string& aXml, const std::string& DocElemento,
                                        const std::string& IdAttr);
  virtual std::string AjustarRpsParaLote(const std::string& aXml);
  void DefinirNameSpaceMetodo(TMetodo AMetodo);

  // Files of the exchange. Each is written to a temporary name and renamed, so a failed write leaves the
  // earlier file (or none) and raises to the caller.
  // With a note, its XmlNfse becomes aXml; without one, the XML becomes a new note of the list.
  TNotaFiscal& GuardarXmlNotaRetornada(TNotaFiscal* aNota, const std::string& aXml);
  // The returned note kept on the note of the list it belongs to (TNotasFiscais::NotaRetornada), or as a
  // new note when none is.
  TNotaFiscal& GuardarNotaRetornada(const std::string& aNumNFSe, const std::string& aNumRps, const std::string& aXml,
                                    bool aEmissao = false);
  // NomeArq and Confirmada are set whether or not files are saved.
  void GravarArquivoNota(TNotaFiscal& aNota);
  void GravarArquivoRps(TNotaFiscal& aNota);
  // The namespace declarations ("xmlns:p=\"uri\"", blank-separated) that the requests' envelopes make for the
  // prefixes an RPS or a note uses: a saved RPS or note declares those it uses, as a document of its own.
  // The typing prefixes of RPC-encoded records by default.
  virtual std::string NameSpacesDosArquivos() const;
  void GravarArquivoPdfNFSe(const std::string& aNome, const std::string& aPdf);
  void GravarArquivoEvento(const std::string& aNome, const std::string& aConteudo);
  virtual void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo);

  // The ABRASF codes; a unit replaces a family's table through Tabelas() in its DefinirPadroes.
  struct TTabelas {
#define QV_NFSE_TABELA(Tipo, Nome) TTabelaCodigos<Tipo> Nome;
    QV_NFSE_TABELA(TSituacaoLoteRps, SituacaoLoteRps)
    QV_NFSE_TABELA(TSituacaoLoteRps, SituacaoLoteRpsDescr)
    QV_NFSE_TABELA(TnfseSimNao, SimNaoEscrita)
    QV_NFSE_TABELA(TnfseSimNao, SimNaoLeitura)
    QV_NFSE_TABELA(TnfseRegimeEspecialTributacao, RegimeEspecialTributacao)
    QV_NFSE_TABELA(TnfseSituacaoTributaria, SituacaoTributaria)
    QV_NFSE_TABELA(TnfseResponsavelRetencao, ResponsavelRetencao)
    QV_NFSE_TABELA(TTipoPessoa, TipoPessoa)
    QV_NFSE_TABELA(TnfseExigibilidadeISS, ExigibilidadeISS)
    QV_NFSE_TABELA(TTipoRPS, TipoRPS)
    QV_NFSE_TABELA(TSituacaoTrib, SituacaoTrib)
    QV_NFSE_TABELA(TTributacao, Tributacao)
    QV_NFSE_TABELA(TTipoDeducao, TipoDeducao)
    QV_NFSE_TABELA(TTipoTributacaoRPS, TipoTributacaoRPS)
    QV_NFSE_TABELA(TnfseCondicaoPagamento, CondicaoPag)
    QV_NFSE_TABELA(TStatusRPS, StatusRPS)
    QV_NFSE_TABELA(TnfseSituacaoTributaria, SituacaoTributariaDescricao)
    QV_NFSE_TABELA(TnfseResponsavelRetencao, ResponsavelRetencaoDescricao)
    QV_NFSE_TABELA(TnfseRegimeEspecialTributacao, RegimeEspecialTributacaoDescricao)
    QV_NFSE_TABELA(TnfseExigibilidadeISS, ExigibilidadeISSDescricao)
    QV_NFSE_TABELA(TTributacao, TributacaoDescricao)
    QV_NFSE_TABELA(TnfseNaturezaOperacao, NaturezaOperacaoDescricao)
#undef QV_NFSE_TABELA
  };
  TTabelas& Tabelas() { return FTabelas; }
  static const TTabelas& TabelasAbrasf();

#define QV_NFSE_CONVERSAO(Tipo, Nome)                                                  \
  std::string Nome##ToStr(Tipo t) override { return FTabelas.Nome.ParaTexto(t); }      \
  Tipo StrTo##Nome(bool& Ok, const std::string& s) override { return FTabelas.Nome.DeTexto(Ok, s); }
#define QV_NFSE_DESCRICAO(Tipo, Nome) \
  std::string Nome##Descricao(Tipo t) override { return FTabelas.Nome##Descricao.ParaTexto(t); }
  QV_NFSE_CONVERSAO(TSituacaoLoteRps, SituacaoLoteRps)
  std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps t) override { return FTabelas.SituacaoLoteRpsDescr.ParaTexto(t); }
  std::string SimNaoToStr(TnfseSimNao t) override { return FTabelas.SimNaoEscrita.ParaTexto(t); }
  TnfseSimNao StrToSimNao(bool& Ok, const std::string& s) override { return FTabelas.SimNaoLeitura.DeTexto(Ok, s); }
  std::string SimNaoDescricao(TnfseSimNao t) override { return t == snSim ? "Sim" : "Não"; }
  QV_NFSE_CONVERSAO(TnfseRegimeEspecialTributacao, RegimeEspecialTributacao)
  QV_NFSE_DESCRICAO(TnfseRegimeEspecialTributacao, RegimeEspecialTributacao)
  QV_NFSE_CONVERSAO(TnfseSituacaoTributaria, SituacaoTributaria)
  QV_NFSE_DESCRICAO(TnfseSituacaoTributaria, SituacaoTributaria)
  QV_NFSE_CONVERSAO(TnfseResponsavelRetencao, ResponsavelRetencao)
  QV_NFSE_DESCRICAO(TnfseResponsavelRetencao, ResponsavelRetencao)
  QV_NFSE_DESCRICAO(TnfseNaturezaOperacao, NaturezaOperacao)
  QV_NFSE_CONVERSAO(TTipoPessoa, TipoPessoa)
  QV_NFSE_CONVERSAO(TnfseExigibilidadeISS, ExigibilidadeISS)
  QV_NFSE_DESCRICAO(TnfseExigibilidadeISS, ExigibilidadeISS)
  QV_NFSE_CONVERSAO(TTipoRPS, TipoRPS)
  QV_NFSE_CONVERSAO(TSituacaoTrib, SituacaoTrib)
  QV_NFSE_CONVERSAO(TTributacao, Tributacao)
  QV_NFSE_DESCRICAO(TTributacao, Tributacao)
  QV_NFSE_CONVERSAO(TTipoDeducao, TipoDeducao)
  QV_NFSE_CONVERSAO(TTipoTributacaoRPS, TipoTributacaoRPS)
  QV_NFSE_CONVERSAO(TnfseCondicaoPagamento, CondicaoPag)
  QV_NFSE_CONVERSAO(TStatusRPS, StatusRPS)
#undef QV_NFSE_CONVERSAO
#undef QV_NFSE_DESCRICAO

  // The fifteen answers of the component, handed out without copying.
  TNFSeEmiteResponse& GerarResponse();
#define QV_NFSE_RESPOSTA(S, R) R& S##Response();
  QV_NFSE_GRUPOS(QV_NFSE_RESPOSTA)
#undef QV_NFSE_RESPOSTA

 protected:
  // Base defaults, then the registry; a derived version calls this first and sets its own after.
  virtual void DefinirPadroes();
  virtual void LerConfigMunicipio();

  virtual std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) = 0;
  virtual std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) = 0;
  virtual std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) = 0;

  // The service groups: the layout builds, wraps and reads; the base signs.
#define QV_NFSE_GRUPO(S, R)                                                           \
  virtual void MontarPedido##S(R& Response) = 0;                                       \
  virtual void EmbrulharPedido##S(R& Response, const TNFSeParamsResponse& Params) = 0; \
  virtual void AssinarPedido##S(R& Response);                                          \
  virtual void LerResposta##S(R& Response) = 0;
  QV_NFSE_GRUPOS(QV_NFSE_GRUPO)
#undef QV_NFSE_GRUPO

  // Adds an error of the engine's table, its detail after the text.
  static void AdicionarErro(TNFSeWebserviceResponse& Response, std::string_view Codigo,
                            const std::string& Detalhe = {});
  // Raises EDFeException "Data de Validade do Certificado já expirou: <date>" when the component checks
  // validity and a configured certificate has expired; signing calls it first.
  void VerificarValidadeCertificado();
  // Signs Response.ArquivoEnvio with the element's names when the flag is on, recording "X801" on failure.
  // NaRaiz signs the whole document by an empty reference, whatever the Id references setting.
  void AssinarComElemento(TNFSeWebserviceResponse& Response, bool Assina, const TDocElement& Elemento,
                          const std::string& DocPassado, const std::string& InfPassado, bool NaRaiz = false);

  // Status idle, then "Serviço não implementado para este provedor.".
  [[noreturn]] void NaoImplementado();

  // The namespace declarations of a message's root (NS), the message prefix (P1) and the type prefix (P2),
  // each prefix with its colon; Lote is the element whose namespace the RPS namespace is compared with.
  struct Espacos {
    std::string NS, P1, P2;
  };
  Espacos EspacosDe(const TDocElement& Mensagem, const TDocElement& Lote) const;
  // The note's RPS written, in UTF-8, without line breaks, signed when asked and saved, its first start tag
  // made the batch's bare Rps.
  std::string RpsDaNota(TNotaFiscal& Nota, bool Assina, const std::string& P2);
  // The emission's checks (batch number, notes, the mode's limits), every error recorded; true when none.
  bool VerificarLoteDeRps(TNFSeEmiteResponse& Response);
  // The RPS of every note in the mode's message element, handed with the names and attributes of the batch
  // to EmbrulharPedidoEmite.
  void MontarLoteDeRps(TNFSeEmiteResponse& Response);
  // The substitution's checks (the signed cancellation, exactly one note) and its RPS, handed with the
  // message names to EmbrulharPedidoSubstituiNFSe.
  void MontarSubstituicaoDeRps(TNFSeSubstituiNFSeResponse& Response);
  // Whether the pieces a request holds (a substitution's cancellation and RPS, a single note's RPS) carry
  // signatures of their own, each by its Id, or the request is signed whole instead.
  bool AssinaPartesPorId() const;

  TMotorNFSeX& Componente();
  TConfiguracoesNFSe& Configuracoes();

  dfe::TMotorDFe* FAOwner;
  std::string FPrefixoTS;

 private:
  struct Envio;
  template <class R>
  void Executar(R& Response, TStatusMotorNFSeClassico Inicio, TMetodo Metodo, void (TNFSeXProvider::*Montar)(R&),
                void (TNFSeXProvider::*Assinar)(R&), void (TNFSeXProvider::*Ler)(R&),
                const Envio& envio);
  // The two halves of a pipeline: build and sign (false when that left an error), then validate, send, read.
  template <class R>
  bool Preparar(R& Response, TStatusMotorNFSeClassico Inicio, void (TNFSeXProvider::*Montar)(R&),
                void (TNFSeXProvider::*Assinar)(R&));
  template <class R>
  void Concluir(R& Response, TMetodo Metodo, void (TNFSeXProvider::*Ler)(R&), const Envio& envio);
  template <class R>
  void Enviar(R& Response, TMetodo Metodo, const Envio& envio);
  TMetodo MetodoDoModo(TmodoEnvio modo) const;
  void PrepararEmissao(TNFSeEmiteResponse& Response, bool Gerando);

  TConfigGeral FConfigGeral;
  TConfigWebServices FConfigWebServices;
  TConfigMsgDados FConfigMsgDados;
  TConfigAssinar FConfigAssinar;
  TConfigSchemas FConfigSchemas;
  std::string FDefaultNameSpaceURI;
  TTabelas FTabelas;
};

// The five setting records of a provider as reviewed text, one "name = value" line each under its record's
// section: the settings part of every provider's snapshot.
std::string RetratoConfiguracoes(TNFSeXProvider& p);

}  // namespace nfse::provider
