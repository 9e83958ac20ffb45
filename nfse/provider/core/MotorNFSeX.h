/*
 * Declares the engine an application drives to issue, query, cancel and replace service invoices
 * through a municipality's provider. A caller fills the configuration, has a provider chosen, puts
 * notes in the list and calls a service operation. Those operations return void, so their outcome
 * is read afterwards from the answers held by WebService(). Notes, answers, tokens and status
 * belong to the engine and not to the provider, which can be replaced during the engine's life.
 */
#pragma once
// TMotorNFSeX: the provider NFS-e engine's component. It owns the configuration, the notes being worked on
// and one answer per service, and holds the provider of the configured municipality; every service
// operation checks that a provider is selected, prepares the service's answer and hands over to it.

#include "engines/core/DFeException.h"
#include "engines/core/comp/MotorDFe.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/TokensObtidos.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nfse::provider {

class TConfiguracoesNFSe;

// Inherits the base constructors, so it is thrown with the same arguments, and a handler for
// dfe::EDFeException catches it too.
class ENFSeException : public dfe::EDFeException {
 public:
  using EDFeException::EDFeException;
};

// Holds the answers by value, so a reference to one stays valid as long as this object lives, but
// its content changes when the service is used again. Copy out what must survive the next call.
class TWebServices {
 public:
  // Gerar and Emite have the same type but are separate objects: reading one tells nothing about
  // the other operation.
  TNFSeEmiteResponse Gerar;
  TNFSeEmiteResponse Emite;
  TNFSeConsultaSituacaoResponse ConsultaSituacao;
  TNFSeConsultaLoteRpsResponse ConsultaLoteRps;
  TNFSeConsultaNFSeporRpsResponse ConsultaNFSeporRps;
  TNFSeConsultaNFSeResponse ConsultaNFSe;
  TNFSeConsultaLinkNFSeResponse ConsultaLinkNFSe;
  TNFSeCancelaNFSeResponse CancelaNFSe;
  TNFSeSubstituiNFSeResponse SubstituiNFSe;
  TNFSeGerarTokenResponse GerarToken;
  TNFSeEnviarEventoResponse EnviarEvento;
  TNFSeConsultarEventoResponse ConsultarEvento;
  TNFSeConsultarDFeResponse ConsultarDFe;
  TNFSeConsultarParamResponse ConsultarParam;
  TNFSeConsultarSeqRpsResponse ConsultarSeqRps;
};

// Every wait of the engine (before and between the follow-up queries) goes through one of these, so a
// test can count the pauses without sleeping.
using TAguardar = std::function<void(unsigned Milissegundos)>;

// Can be neither copied nor moved: the unique_ptr members rule out copying, and the declared
// destructor keeps the compiler from adding a move. Pass it by reference or pointer.
class TMotorNFSeX : public dfe::TMotorDFe, public TComponenteConfiguradoNFSe {
 public:
  // A virtual call made while this constructor runs stops at this class, so a subclass's
  // CriarProvider is not reached until construction is over.
  TMotorNFSeX();
  ~TMotorNFSeX() override;

  TConfiguracoesNFSe& Configuracoes();
  // Returns the member itself and not a copy, so a reference kept by the caller shows the new
  // provider once FProvider is replaced.
  const INFSeXProviderRef& Provider() const override { return FProvider; }
  // Dereferences without a test, so FNotasFiscais has to be set before the first call; the same
  // holds for WebService() and FWebService.
  TNotasFiscais& NotasFiscais() { return *FNotasFiscais; }
  TNFSeXDANFSeClass* DANFSE() const { return FDANFSE; }
  void SetDANFSE(TNFSeXDANFSeClass* v) { FDANFSE = v; }
  TWebServices& WebService() { return *FWebService; }
  // The tokens the services handed out, kept by the component under the issuer and municipality each was
  // issued for: a provider made afresh (the municipality or system changed) finds the ones kept before.
  TTokensObtidos& TokensObtidos() { return FTokensObtidos; }
  // Const methods such as TextoSeguro can reach the tokens through this overload.
  const TTokensObtidos& TokensObtidos() const { return FTokensObtidos; }
  TStatusMotorNFSeClassico Status() const { return FStatus; }
  void SetStatus(TStatusMotorNFSeClassico stNewStatus);

  // Takes milliseconds. Whoever replaces it must put in something callable, because calling an
  // empty std::function throws std::bad_function_call.
  TAguardar Aguardar;

  void LerCidades() override;
  // The registry as loaded by LerCidades, one line per entry.
  const std::vector<std::string>& TextoCidades() override;
  // Takes the system and version as arguments, while SetProvider below takes none. The two names
  // differ by only two letters, so check which one a call means.
  void SetProvedor(TnfseProvedor aProvedor, TVersaoNFSe aVersao);
  void SetProvider() override;

  void GerarLote(const std::string& aLote, int aqMaxRps = 50, TmodoEnvio aModoEnvio = meAutomatico);
  // Passing aImprimir means passing the mode as well, as in Emitir("12", meAutomatico, false).
  void Emitir(const std::string& aLote, TmodoEnvio aModoEnvio = meAutomatico, bool aImprimir = true);
  void ConsultarSituacao(const std::string& AProtocolo, const std::string& ANumLote = {});
  void ConsultarLoteRps(const std::string& AProtocolo, const std::string& ANumLote = {});
  // Four strings in a row: the compiler cannot notice a swapped number, series or type.
  void ConsultarNFSePorRps(const std::string& ANumRPS, const std::string& ASerie, const std::string& ATipo,
                           const std::string& ACodVerificacao = {});
  void ConsultarDPSPorChave(const std::string& aChave);
  void ConsultarNFSe();
  void ConsultarNFSeGenerico(const TInfConsultaNFSe& aInfConsultaNFSe);
  void ConsultarNFSePorChave(const std::string& aChave);
  void ConsultarNFSePorFaixa(const std::string& aNumeroInicial, const std::string& aNumeroFinal, int aPagina = 1);
  void ConsultarNFSePorNumero(const std::string& aNumero, int aPagina = 1);
  // The batch number comes before the period type, so a caller who wants another period type
  // without a batch passes {} for aNumeroLote.
  void ConsultarNFSePorPeriodo(dfe::TDateTime aDataInicial, dfe::TDateTime aDataFinal, int aPagina = 1,
                               const std::string& aNumeroLote = {}, TtpPeriodo aTipoPeriodo = tpEmissao);
  // Here the page precedes the dates, while in the queries by period the dates come first and are
  // required. The default date 0 is the value TNFSe::Clear also gives its dates.
  void ConsultarNFSeServicoPrestadoPorNumero(const std::string& aNumero, int aPagina = 1,
                                             dfe::TDateTime aDataInicial = 0, dfe::TDateTime aDataFinal = 0,
                                             TtpPeriodo aTipoPeriodo = tpEmissao);
  void ConsultarNFSeServicoPrestadoPorPeriodo(dfe::TDateTime aDataInicial, dfe::TDateTime aDataFinal,
                                              int aPagina = 1, TtpPeriodo aTipoPeriodo = tpEmissao);
  void ConsultarNFSeServicoPrestadoPorTomador(const std::string& aCNPJ, const std::string& aInscMun,
                                              int aPagina = 1, dfe::TDateTime aDataInicial = 0,
                                              dfe::TDateTime aDataFinal = 0, TtpPeriodo aTipoPeriodo = tpEmissao);
  void ConsultarNFSeServicoPrestadoPorIntermediario(const std::string& aCNPJ, const std::string& aInscMun,
                                                    int aPagina = 1, dfe::TDateTime aDataInicial = 0,
                                                    dfe::TDateTime aDataFinal = 0,
                                                    TtpPeriodo aTipoPeriodo = tpEmissao);
  // The ServicoTomado queries repeat the parameter order of their ServicoPrestado counterparts, so
  // a change to one signature usually belongs in the other group too.
  void ConsultarNFSeServicoTomadoPorNumero(const std::string& aNumero, int aPagina = 1,
                                           dfe::TDateTime aDataInicial = 0, dfe::TDateTime aDataFinal = 0,
                                           TtpPeriodo aTipoPeriodo = tpEmissao);
  void ConsultarNFSeServicoTomadoPorPeriodo(dfe::TDateTime aDataInicial, dfe::TDateTime aDataFinal, int aPagina = 1,
                                            TtpPeriodo aTipoPeriodo = tpEmissao);
  void ConsultarNFSeServicoTomadoPorPrestador(const std::string& aCNPJ, const std::string& aInscMun,
                                              int aPagina = 1, dfe::TDateTime aDataInicial = 0,
                                              dfe::TDateTime aDataFinal = 0, TtpPeriodo aTipoPeriodo = tpEmissao);
  void ConsultarNFSeServicoTomadoPorTomador(const std::string& aCNPJ, const std::string& aInscMun, int aPagina = 1,
                                            dfe::TDateTime aDataInicial = 0, dfe::TDateTime aDataFinal = 0,
                                            TtpPeriodo aTipoPeriodo = tpEmissao);
  void ConsultarNFSeServicoTomadoPorIntermediario(const std::string& aCNPJ, const std::string& aInscMun,
                                                  int aPagina = 1, dfe::TDateTime aDataInicial = 0,
                                                  dfe::TDateTime aDataFinal = 0,
                                                  TtpPeriodo aTipoPeriodo = tpEmissao);
  void ConsultarLinkNFSe(const TInfConsultaLinkNFSe& AInfConsultaLinkNFSe);
  void CancelarNFSe(const TInfCancelamento& aInfCancelamento);
  // The first three strings are required; a caller giving only the verification code must still
  // fill the two before it, with {} where there is no value.
  void SubstituirNFSe(const std::string& ANumNFSe, const std::string& ASerieNFSe,
                      const std::string& ACodCancelamento, const std::string& AMotCancelamento = {},
                      const std::string& ANumLote = {}, const std::string& ACodVerificacao = {});
  void GerarToken();
  void EnviarEvento(const TInfEvento& aInfEvento);
  void ConsultarEvento(const std::string& aChave);
  void ConsultarEvento(const std::string& aChave, TtpEvento atpEvento);
  // A sequence number can be given only together with an event type; the shorter overloads leave
  // out the last arguments.
  void ConsultarEvento(const std::string& aChave, TtpEvento atpEvento, int aNumSeq);
  void ConsultarDFe(int aNSU);
  // The argument's type picks the query: ConsultarDFe(123) asks by NSU, ConsultarDFe("123") by
  // key.
  void ConsultarDFe(const std::string& aChave);
  void ConsultarParametros(TParamMunic ATipoParamMunic, const std::string& ACodigoServico = {},
                           dfe::TDateTime ACompetencia = 0, const std::string& ANumeroBeneficio = {});
  void ConsultarSeqRps();
  void ObterDANFSE(const std::string& aChave);

  std::string GetNumID(const TNFSe* ANFSe);
  std::string GerarIntegridade(const std::string& axml);
  // Works from the values passed in, whereas TNFSe::LinkNFSe completes empty values from the note.
  // All five are strings, so their order matters.
  std::string LinkNFSe(const std::string& ANumNFSe, const std::string& ACodVerificacao,
                       const std::string& AChaveAcesso = {}, const std::string& AValorServico = {},
                       const std::string& aID = {});

  std::string GetNomeModeloDFe() override { return "NFSe"; }
  std::string GetNameSpaceURI() override { return {}; }
  // The lists and the stream are optional and default to null, which lets null be told apart from
  // an empty text or list. They are plain pointers to const, so the caller keeps ownership.
  void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                   const std::vector<std::string>* sMensagem = nullptr, const std::vector<std::string>* sCC = nullptr,
                   const std::vector<std::string>* Anexos = nullptr, const std::string* StreamNFSe = nullptr,
                   const std::string& NomeArq = {}, const std::vector<std::string>* sReplyTo = nullptr,
                   const std::vector<std::string>* sBCC = nullptr) override;

  // A cancel reason as it goes out: line breaks become ";", accented letters their plain letters and
  // anything else outside printable ASCII a blank.
  static std::string LimparMotivo(const std::string& Motivo);

 protected:
  // Ownership of the new object passes to the caller through the unique_ptr, typed as the base
  // configuration.
  std::unique_ptr<dfe::TConfiguracoes> CriarConfiguracoes() override;
  // The issuer's configured secrets, the tokens the services handed out and the address's query values
  // blanked.
  std::string TextoSeguro(const std::string& Texto) const override;
  // The provider for the configured pair: the manager's, unless a test puts its own in place.
  virtual INFSeXProviderRef CriarProvider();

 private:
  // Returns a reference, so the operations can use the result directly without testing a pointer
  // themselves.
  INFSeXProvider& ProviderVerificado();
  // The argument is unsigned: a negative result of a subtraction would wrap, and -1 would become
  // 4294967295 ms, nearly 50 days.
  void Esperar(unsigned ms);

  INFSeXProviderRef FProvider;
  std::unique_ptr<TNotasFiscais> FNotasFiscais;
  // Null until SetDANFSE stores something. It is a plain pointer, so the object behind it must
  // live as long as it is used here.
  TNFSeXDANFSeClass* FDANFSE = nullptr;
  std::unique_ptr<TWebServices> FWebService;
  // Starts idle before the constructor body runs.
  TStatusMotorNFSeClassico FStatus = stNFSeIdle;
  TTokensObtidos FTokensObtidos;
};

}  // namespace nfse::provider
