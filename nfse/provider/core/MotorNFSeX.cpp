/*
 * Drives the NFS-e operations: each public call fills a request in the shared FWebService object
 * and hands control to the selected provider, which finds its input there. Requests are cleared
 * before they are filled, so nothing of an earlier call leaks into the next. A provider must have
 * been selected through the settings or SetProvedor, otherwise the operations raise
 * ENFSeException. Sending and cancelling may go on to query the result, depending on the settings
 * and on what the provider supports.
 */
#include "nfse/provider/core/MotorNFSeX.h"

#include "engines/core/DFeUtil.h"
#include "engines/core/comp/Configuracoes.h"
#include "nfse/common/Redacao.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace nfse::provider {

namespace {

// Gives 0 for anything but one to nine digits, so the result always fits an int: "4" gives 4,
// while "", "-1" and "1234567890" give 0. Emitir relies on that 0 to mean that no final situation
// is known yet.
int InteiroOuZero(const std::string& s) {
  const std::string_view t = qv::text::Apara(s);
  if (t.empty() || t.size() > 9 || !qv::text::TodosDigitos(t)) return 0;
  return qv::text::LeInteiro<int>(std::string(t)).value_or(0);
}

// The length of a national-standard note key; only such a key holds the note number at 22–30.
constexpr std::size_t kTamanhoChaveNacional = 50;

}  // namespace

// The list of notes receives the engine while it is still being constructed, so its constructor
// must not rely on engine members that are not initialised yet.
TMotorNFSeX::TMotorNFSeX()
    : FNotasFiscais(std::make_unique<TNotasFiscais>(*this)), FWebService(std::make_unique<TWebServices>()) {
  // The default pause blocks the calling thread. Aguardar can be replaced, and an empty one
  // removes the pauses made through Esperar.
  Aguardar = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

// Releases the notes first, then the answers and last the provider, while the base part of the
// engine still exists. Otherwise the order would follow the declaration of the members.
TMotorNFSeX::~TMotorNFSeX() {
  FNotasFiscais->Clear();
  FWebService.reset();
  FProvider.reset();
}

// Passing this as the owner is what lets the settings find the component again when the
// municipality changes.
std::unique_ptr<dfe::TConfiguracoes> TMotorNFSeX::CriarConfiguracoes() {
  return std::make_unique<TConfiguracoesNFSe>(this);
}

void TMotorNFSeX::LerCidades() { CarregarParamsIni(true); }

// Loads before returning, so a caller gets the registry even if it did not call LerCidades itself.
const std::vector<std::string>& TMotorNFSeX::TextoCidades() {
  LerCidades();
  return TMotorDFe::Configuracoes().WebServices().Params;
}

// Chooses a provider directly, without the municipality lookup. With proNenhum just the two
// settings change and the current FProvider stays.
void TMotorNFSeX::SetProvedor(TnfseProvedor aProvedor, TVersaoNFSe aVersao) {
  auto& geral = Configuracoes().Geral();
  geral.Provedor = aProvedor;
  geral.Versao = aVersao;
  if (aProvedor != proNenhum) SetProvider();
}

INFSeXProviderRef TMotorNFSeX::CriarProvider() { return TNFSeXProviderManager::GetProvider(*this); }

// Reads provider and version from the settings, so both must be set before the component asks for
// a provider.
INFSeXProviderRef TNFSeXProviderManager::GetProvider(TMotorNFSeX& ComponenteNFSe) {
  const auto& geral = ComponenteNFSe.Configuracoes().Geral();
  return GetProvider(ComponenteNFSe, geral.Provedor, geral.Versao);
}

void TMotorNFSeX::SetProvider() {
  // The old provider goes first. If building the new one raises, none is left selected, and the
  // operations refuse to run instead of using the provider of another town.
  FProvider.reset();
  FProvider = CriarProvider();
  if (!FProvider) return;
  auto& conf = Configuracoes();
  auto& cg = FProvider->ConfigGeral();
  // The switch may have been set while no provider existed, so it is handed over here. The mirrors
  // in the general settings are then refreshed from what the new provider declares.
  cg.TabServicosExt = conf.Arquivos().TabServicosExt();
  auto& geral = conf.Geral();
  geral.Autenticacao = cg.Autenticacao();
  geral.ServicosDisponibilizados = cg.ServicosDisponibilizados();
  geral.Particularidades = cg.Particularidades;
}

// The gate of the operations: it turns a missing provider into a clear exception before anything
// is dereferenced.
INFSeXProvider& TMotorNFSeX::ProviderVerificado() {
  if (!FProvider) throw ENFSeException("Nenhum provedor selecionado");
  return *FProvider;
}

// A pause of 0 ms does not call Aguardar at all.
void TMotorNFSeX::Esperar(unsigned ms) {
  if (ms > 0 && Aguardar) Aguardar(ms);
}

// The request must be complete before GeraLote runs, because the provider gets no arguments.
void TMotorNFSeX::GerarLote(const std::string& aLote, int aqMaxRps, TmodoEnvio aModoEnvio) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->Gerar;
  r.Clear();
  r.NumeroLote = aLote;
  r.MaxRps = aqMaxRps;
  r.ModoEnvio = aModoEnvio;
  p.GeraLote();
}

// Gathers the configured credentials and those the provider reports, so both are removed from the
// text. A provider of another base type, or none, adds nothing. The listed values are redacted
// first, and UrlSemChaves then works on the result.
std::string TMotorNFSeX::TextoSeguro(const std::string& Texto) const {
  auto* self = const_cast<TMotorNFSeX*>(this);
  std::vector<std::string> segredos = self->Configuracoes().Geral().Emitente.Segredos();
  if (auto* p = dynamic_cast<TNFSeXProvider*>(self->Provider().get()))
    for (auto& s : p->Segredos()) segredos.push_back(std::move(s));
  return nfse::common::UrlSemChaves(nfse::common::Redigir(Texto, segredos));
}

// Sends the batch and, for an asynchronous one, may wait and ask for its outcome. The answers of
// those queries land in ConsultaSituacao and ConsultaLoteRps, not in Emite.
void TMotorNFSeX::Emitir(const std::string& aLote, TmodoEnvio aModoEnvio, bool /*aImprimir*/) {
  auto& p = ProviderVerificado();
  auto& emite = FWebService->Emite;
  emite.Clear();
  emite.NumeroLote = aLote;
  emite.ModoEnvio = aModoEnvio;
  p.Emite();

  auto& conf = Configuracoes();
  // The mode is read back from the request and not from the argument, so a mode the provider wrote
  // there counts.
  if (!conf.Geral().ConsultaLoteAposEnvio || emite.ModoEnvio != meLoteAssincrono) return;
  // A refused batch has nothing to ask for, and a batch is asked for by its protocol unless the unit's
  // system asks by its number.
  if (emite.Erros.Count() > 0) return;
  // With an empty protocol, batch "12" goes on only if the provider asks by batch number. With
  // neither protocol nor number the method ends here.
  if (emite.Protocolo.empty() && (emite.NumeroLote.empty() || !p.ConfigMsgDados().UsarNumLoteConsLote)) return;
  const auto& ws = conf.WebServices();
  const bool sitLote = p.ConfigGeral().ConsultaSitLote;
  if (sitLote) {
    auto& sit = FWebService->ConsultaSituacao;
    sit.Clear();
    sit.Protocolo = emite.Protocolo;
    sit.NumeroLote = emite.NumeroLote;
    // Gives the municipality time before the first question. When the situation is not asked for,
    // the same pause moves to just before the batch query, so it happens once in either case.
    Esperar(ws.AguardarConsultaRet);
    int situacao = 0;
    // Asks until the situation reaches 3 or the attempts run out. The answers "1", "2", "4" take
    // three queries; an empty or non-numeric answer counts as 0 and leads to another try.
    for (int tentativa = 0; tentativa < ws.Tentativas() && situacao < 3; ++tentativa) {
      p.ConsultaSituacao();
      situacao = InteiroOuZero(sit.Situacao);
      // At least one second passes after each query, even when the settings ask for less. The
      // pause also follows the last one, so the batch query never comes right behind it.
      Esperar(std::max(1000u, ws.IntervaloTentativas()));
    }
  }
  // Also runs when the attempts ended with a situation below 3, so the batch query still has the
  // last word.
  if (p.ConfigGeral().ConsultaLote) {
    auto& lote = FWebService->ConsultaLoteRps;
    lote.Clear();
    lote.Protocolo = emite.Protocolo;
    // The number is sent only to providers that ask by it; for the others it stays as Clear left
    // it.
    if (p.ConfigMsgDados().UsarNumLoteConsLote) lote.NumeroLote = emite.NumeroLote;
    if (!sitLote) Esperar(ws.AguardarConsultaRet);
    p.ConsultaLoteRps();
  }
  // Printing the confirmed notes belongs to the printout, which this engine does not link yet.
}

// Both values are passed on unchecked, so an empty one reaches the provider, which has to judge
// it.
void TMotorNFSeX::ConsultarSituacao(const std::string& AProtocolo, const std::string& ANumLote) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultaSituacao;
  r.Clear();
  r.Protocolo = AProtocolo;
  r.NumeroLote = ANumLote;
  p.ConsultaSituacao();
}

// Unlike the query inside Emitir, this one sets the batch number whether or not the provider asks
// by it.
void TMotorNFSeX::ConsultarLoteRps(const std::string& AProtocolo, const std::string& ANumLote) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultaLoteRps;
  r.Clear();
  r.Protocolo = AProtocolo;
  r.NumeroLote = ANumLote;
  p.ConsultaLoteRps();
}

void TMotorNFSeX::ConsultarNFSePorRps(const std::string& ANumRPS, const std::string& ASerie, const std::string& ATipo,
                                     const std::string& ACodVerificacao) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = ANumRPS;
  r.SerieRps = ASerie;
  r.TipoRps = ATipo;
  r.CodigoVerificacao = ACodVerificacao;
  p.ConsultaNFSeporRps();
}

// Uses the same request as the query by RPS, with the key in NumeroRps; the series, type and
// verification code stay as Clear left them.
void TMotorNFSeX::ConsultarDPSPorChave(const std::string& aChave) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = aChave;
  p.ConsultaNFSeporRps();
}

// Sends whatever request ConsultaNFSe holds at the moment, without clearing it. That makes it the
// last step of Consulta, and also usable after filling the request by hand.
void TMotorNFSeX::ConsultarNFSe() { ProviderVerificado().ConsultaNFSe(); }

namespace {

// The query family: clear the answer, let the caller fill the fresh request, then query.
template <class F>
void Consulta(TMotorNFSeX& c, TtpConsulta tipo, F preencher) {
  // The provider is checked only at the end, inside ConsultarNFSe. With none selected, the earlier
  // answer is already cleared when the exception comes.
  auto& r = c.WebService().ConsultaNFSe;
  r.Clear();
  // Taken after Clear, in case clearing gives the answer another request object.
  auto& inf = *r.InfConsultaNFSe;
  inf.tpConsulta = tipo;
  inf.tpRetorno = trXml;
  // Runs after the defaults so that a caller can override them, as ObterDANFSE does with the
  // return type.
  preencher(inf);
  c.ConsultarNFSe();
}

}  // namespace

void TMotorNFSeX::ConsultarNFSeGenerico(const TInfConsultaNFSe& aInfConsultaNFSe) {
  // The assignment replaces the whole request, including the XML return type set as default, so
  // the caller's own tpRetorno counts.
  Consulta(*this, aInfConsultaNFSe.tpConsulta, [&](TInfConsultaNFSe& inf) { inf = aInfConsultaNFSe; });
}

void TMotorNFSeX::ConsultarNFSePorChave(const std::string& aChave) {
  Consulta(*this, tcPorChave, [&](TInfConsultaNFSe& inf) { inf.ChaveNFSe = aChave; });
}

void TMotorNFSeX::ConsultarNFSePorFaixa(const std::string& aNumeroInicial, const std::string& aNumeroFinal,
                                       int aPagina) {
  Consulta(*this, tcPorFaixa, [&](TInfConsultaNFSe& inf) {
    inf.NumeroIniNFSe = aNumeroInicial;
    inf.NumeroFinNFSe = aNumeroFinal;
    inf.Pagina = aPagina;
  });
}

void TMotorNFSeX::ConsultarNFSePorNumero(const std::string& aNumero, int aPagina) {
  // A single number is sent as a range that starts and ends on it.
  Consulta(*this, tcPorNumero, [&](TInfConsultaNFSe& inf) {
    inf.NumeroIniNFSe = aNumero;
    inf.NumeroFinNFSe = aNumero;
    inf.Pagina = aPagina;
  });
}

void TMotorNFSeX::ConsultarNFSePorPeriodo(dfe::TDateTime aDataInicial, dfe::TDateTime aDataFinal, int aPagina,
                                         const std::string& aNumeroLote, TtpPeriodo aTipoPeriodo) {
  Consulta(*this, tcPorPeriodo, [&](TInfConsultaNFSe& inf) {
    inf.DataInicial = aDataInicial;
    inf.DataFinal = aDataFinal;
    inf.tpPeriodo = aTipoPeriodo;
    inf.Pagina = aPagina;
    inf.NumeroLote = aNumeroLote;
  });
}

namespace {

// Fills the page and date fields shared by the queries on provided and taken services. The dates
// are passed on as given, including a start later than the end.
void Periodo(TInfConsultaNFSe& inf, int aPagina, dfe::TDateTime ini, dfe::TDateTime fim, TtpPeriodo tipo) {
  inf.Pagina = aPagina;
  inf.DataInicial = ini;
  inf.DataFinal = fim;
  inf.tpPeriodo = tipo;
}

}  // namespace

void TMotorNFSeX::ConsultarNFSeServicoPrestadoPorNumero(const std::string& aNumero, int aPagina,
                                                       dfe::TDateTime aDataInicial, dfe::TDateTime aDataFinal,
                                                       TtpPeriodo aTipoPeriodo) {
  // Number and period are both filled; how they combine is left to the provider.
  Consulta(*this, tcServicoPrestado, [&](TInfConsultaNFSe& inf) {
    inf.NumeroIniNFSe = aNumero;
    inf.NumeroFinNFSe = aNumero;
    Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo);
  });
}

void TMotorNFSeX::ConsultarNFSeServicoPrestadoPorPeriodo(dfe::TDateTime aDataInicial, dfe::TDateTime aDataFinal,
                                                        int aPagina, TtpPeriodo aTipoPeriodo) {
  // No party or number is set, so the period and the page are the whole filter.
  Consulta(*this, tcServicoPrestado,
           [&](TInfConsultaNFSe& inf) { Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo); });
}

void TMotorNFSeX::ConsultarNFSeServicoPrestadoPorTomador(const std::string& aCNPJ, const std::string& aInscMun,
                                                        int aPagina, dfe::TDateTime aDataInicial,
                                                        dfe::TDateTime aDataFinal, TtpPeriodo aTipoPeriodo) {
  // The taker fields narrow the services provided. The query by taker among the services taken
  // fills the same pair, and tpConsulta alone tells the two apart.
  Consulta(*this, tcServicoPrestado, [&](TInfConsultaNFSe& inf) {
    inf.CNPJTomador = aCNPJ;
    inf.IMTomador = aInscMun;
    Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo);
  });
}

void TMotorNFSeX::ConsultarNFSeServicoPrestadoPorIntermediario(const std::string& aCNPJ, const std::string& aInscMun,
                                                              int aPagina, dfe::TDateTime aDataInicial,
                                                              dfe::TDateTime aDataFinal, TtpPeriodo aTipoPeriodo) {
  // The intermediary has its own pair of fields, so it cannot be mistaken for the taker.
  Consulta(*this, tcServicoPrestado, [&](TInfConsultaNFSe& inf) {
    inf.CNPJInter = aCNPJ;
    inf.IMInter = aInscMun;
    Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo);
  });
}

void TMotorNFSeX::ConsultarNFSeServicoTomadoPorNumero(const std::string& aNumero, int aPagina,
                                                     dfe::TDateTime aDataInicial, dfe::TDateTime aDataFinal,
                                                     TtpPeriodo aTipoPeriodo) {
  // The same filling as for provided services; tcServicoTomado is what turns the search to the
  // services taken.
  Consulta(*this, tcServicoTomado, [&](TInfConsultaNFSe& inf) {
    inf.NumeroIniNFSe = aNumero;
    inf.NumeroFinNFSe = aNumero;
    Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo);
  });
}

void TMotorNFSeX::ConsultarNFSeServicoTomadoPorPeriodo(dfe::TDateTime aDataInicial, dfe::TDateTime aDataFinal,
                                                      int aPagina, TtpPeriodo aTipoPeriodo) {
  Consulta(*this, tcServicoTomado,
           [&](TInfConsultaNFSe& inf) { Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo); });
}

void TMotorNFSeX::ConsultarNFSeServicoTomadoPorPrestador(const std::string& aCNPJ, const std::string& aInscMun,
                                                        int aPagina, dfe::TDateTime aDataInicial,
                                                        dfe::TDateTime aDataFinal, TtpPeriodo aTipoPeriodo) {
  // Here the other party is the provider of the service, so its own pair of fields is used instead
  // of the taker's.
  Consulta(*this, tcServicoTomado, [&](TInfConsultaNFSe& inf) {
    inf.CNPJPrestador = aCNPJ;
    inf.IMPrestador = aInscMun;
    Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo);
  });
}

void TMotorNFSeX::ConsultarNFSeServicoTomadoPorTomador(const std::string& aCNPJ, const std::string& aInscMun,
                                                      int aPagina, dfe::TDateTime aDataInicial,
                                                      dfe::TDateTime aDataFinal, TtpPeriodo aTipoPeriodo) {
  Consulta(*this, tcServicoTomado, [&](TInfConsultaNFSe& inf) {
    inf.CNPJTomador = aCNPJ;
    inf.IMTomador = aInscMun;
    Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo);
  });
}

void TMotorNFSeX::ConsultarNFSeServicoTomadoPorIntermediario(const std::string& aCNPJ, const std::string& aInscMun,
                                                            int aPagina, dfe::TDateTime aDataInicial,
                                                            dfe::TDateTime aDataFinal, TtpPeriodo aTipoPeriodo) {
  // Fills the same intermediary fields as the query on provided services, again told apart by
  // tpConsulta.
  Consulta(*this, tcServicoTomado, [&](TInfConsultaNFSe& inf) {
    inf.CNPJInter = aCNPJ;
    inf.IMInter = aInscMun;
    Periodo(inf, aPagina, aDataInicial, aDataFinal, aTipoPeriodo);
  });
}

// An ordinary query by key that asks for the PDF instead of the XML. Its answer replaces that of
// the last note query, because both use ConsultaNFSe.
void TMotorNFSeX::ObterDANFSE(const std::string& aChave) {
  Consulta(*this, tcPorChave, [&](TInfConsultaNFSe& inf) {
    inf.ChaveNFSe = aChave;
    inf.tpRetorno = trPDF;
  });
}

void TMotorNFSeX::ConsultarLinkNFSe(const TInfConsultaLinkNFSe& AInfConsultaLinkNFSe) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultaLinkNFSe;
  r.Clear();
  *r.InfConsultaLinkNFSe = AInfConsultaLinkNFSe;
  p.ConsultaLinkNFSe();
}

// Puts a reason on one line: CR LF, a lone CR and a lone LF each become one semicolon, then the
// accents are removed. "Erro\r\nValor\nNovo" gives "Erro;Valor;Novo", and a blank line between two
// texts gives two semicolons.
std::string TMotorNFSeX::LimparMotivo(const std::string& Motivo) {
  std::string linhas;
  linhas.reserve(Motivo.size());
  for (std::size_t i = 0; i < Motivo.size(); ++i) {
    if (Motivo[i] == '\r') {
      // Skips the LF of a pair, which would otherwise add a second semicolon. The bound check
      // comes first because the CR may be the last character.
      if (i + 1 < Motivo.size() && Motivo[i + 1] == '\n') ++i;
      linhas += ';';
    } else if (Motivo[i] == '\n') {
      linhas += ';';
    } else {
      linhas += Motivo[i];
    }
  }
  return qv::text::RetirarAcentos(linhas, true);
}

void TMotorNFSeX::CancelarNFSe(const TInfCancelamento& aInfCancelamento) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->CancelaNFSe;
  r.Clear();
  auto& inf = *r.InfCancelamento;
  // Takes over the caller's data whole; the next steps adjust this copy, and the caller's object
  // stays as it was.
  inf = aInfCancelamento;
  inf.MotCancelamento = LimparMotivo(aInfCancelamento.MotCancelamento);
  // Only a key of the national length holds the number at 22–30; from any other key the cut would be
  // some other part of it, so the number stays empty and the provider's check reports it.
  if (!inf.ChaveNFSe.empty() && inf.NumeroNFSe.empty() && inf.ChaveNFSe.size() == kTamanhoChaveNacional)
    inf.NumeroNFSe = inf.ChaveNFSe.substr(21, 9);
  p.CancelaNFSe();

  // A cancellation the municipality refused leaves the note as it was: there is nothing to ask for.
  if (r.Erros.Count() > 0) return;
  // The follow-up needs both the setting and a provider that can query notes. It overwrites the
  // ConsultaNFSe answer of an earlier query.
  if (Configuracoes().Geral().ConsultaAposCancelar && p.ConfigGeral().ConsultaNFSe) {
    const std::string numero = inf.NumeroNFSe;
    const std::string lote = inf.NumeroLote;
    const bool faixa = p.ConfigGeral().ConsultaPorFaixa;
    auto& c = FWebService->ConsultaNFSe;
    c.Clear();
    auto& ic = *c.InfConsultaNFSe;
    // Providers that search by range get a range of one note. Both ends are set in either case, so
    // only the type of query differs.
    ic.tpConsulta = faixa ? tcPorFaixa : tcPorNumero;
    ic.NumeroIniNFSe = numero;
    ic.NumeroFinNFSe = numero;
    ic.NumeroLote = lote;
    ic.Pagina = 1;
    p.ConsultaNFSe();
  }
}

void TMotorNFSeX::SubstituirNFSe(const std::string& ANumNFSe, const std::string& ASerieNFSe,
                                const std::string& ACodCancelamento, const std::string& AMotCancelamento,
                                const std::string& ANumLote, const std::string& ACodVerificacao) {
  // The arguments and the list of notes are checked before the provider, so these errors appear
  // even when none is selected. The replacement note must already be in the list, since no
  // argument carries it.
  if (ANumNFSe.empty()) GerarException("ERRO: Número da NFS-e não informada");
  if (ACodCancelamento.empty()) GerarException("ERRO: Código de Cancelamento não informado");
  if (FNotasFiscais->Count() == 0) GerarException("ERRO: Nenhum RPS adicionado ao Lote");
  auto& p = ProviderVerificado();
  auto& r = FWebService->SubstituiNFSe;
  r.Clear();
  auto& inf = *r.InfCancelamento;
  inf.NumeroNFSe = ANumNFSe;
  inf.SerieNFSe = ASerieNFSe;
  inf.CodCancelamento = ACodCancelamento;
  inf.MotCancelamento = LimparMotivo(AMotCancelamento);
  inf.NumeroLote = ANumLote;
  inf.CodVerificacao = ACodVerificacao;
  p.SubstituiNFSe();
}

void TMotorNFSeX::GerarToken() {
  auto& p = ProviderVerificado();
  FWebService->GerarToken.Clear();
  p.GerarToken();
}

void TMotorNFSeX::EnviarEvento(const TInfEvento& aInfEvento) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->EnviarEvento;
  r.Clear();
  // The fields are copied one by one so that the reason passes through LimparMotivo. A new field
  // of the event request must be added here too, or the provider will not receive it.
  const auto& de = aInfEvento.pedRegEvento;
  auto& para = r.InfEvento.pedRegEvento;
  para.tpAmb = de.tpAmb;
  para.verAplic = de.verAplic;
  para.dhEvento = de.dhEvento;
  para.chNFSe = de.chNFSe;
  para.nPedRegEvento = de.nPedRegEvento;
  para.tpEvento = de.tpEvento;
  para.cMotivo = de.cMotivo;
  para.xMotivo = LimparMotivo(de.xMotivo);
  para.chSubstituta = de.chSubstituta;
  p.EnviarEvento();
}

// Every event of the note: no type and no sequence, which the three-argument form would turn into 1.
void TMotorNFSeX::ConsultarEvento(const std::string& aChave) { ConsultarEvento(aChave, teNenhum); }

void TMotorNFSeX::ConsultarEvento(const std::string& aChave, TtpEvento atpEvento) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultarEvento;
  r.Clear();
  r.ChaveNFSe = aChave;
  r.tpEvento = atpEvento;
  // Sequence 0 stands for no particular event of that type. Calling the form with three arguments
  // would not do, because it raises 0 to 1.
  r.nSeqEvento = 0;
  p.ConsultarEvento();
}

void TMotorNFSeX::ConsultarEvento(const std::string& aChave, TtpEvento atpEvento, int aNumSeq) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultarEvento;
  r.Clear();
  r.ChaveNFSe = aChave;
  r.tpEvento = atpEvento;
  // Zero and negative sequences become 1; 3 stays 3.
  r.nSeqEvento = aNumSeq > 0 ? aNumSeq : 1;
  p.ConsultarEvento();
}

void TMotorNFSeX::ConsultarDFe(int aNSU) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultarDFe;
  r.Clear();
  // The sequence number and the key exclude each other: here the key is emptied, and the form that
  // takes a key sets the number to -1.
  r.NSU = aNSU;
  r.ChaveNFSe.clear();
  p.ConsultarDFe();
}

void TMotorNFSeX::ConsultarDFe(const std::string& aChave) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultarDFe;
  r.Clear();
  // -1 marks that no sequence number was given, which keeps 0 usable as a real one.
  r.NSU = -1;
  r.ChaveNFSe = aChave;
  p.ConsultarDFe();
}

void TMotorNFSeX::ConsultarParametros(TParamMunic ATipoParamMunic, const std::string& ACodigoServico,
                                     dfe::TDateTime ACompetencia, const std::string& ANumeroBeneficio) {
  auto& p = ProviderVerificado();
  auto& r = FWebService->ConsultarParam;
  r.Clear();
  r.tpParamMunic = ATipoParamMunic;
  // The municipality comes from the settings and is not an argument, so asking about another town
  // means changing the configured one first.
  r.CodigoMunicipio = Configuracoes().Geral().CodigoMunicipio();
  r.CodigoServico = ACodigoServico;
  r.Competencia = ACompetencia;
  r.NumeroBeneficio = ANumeroBeneficio;
  p.ConsultarParam();
}

void TMotorNFSeX::ConsultarSeqRps() {
  auto& p = ProviderVerificado();
  FWebService->ConsultarSeqRps.Clear();
  p.ConsultarSeqRps();
}

// Hashes the visible ASCII part of the XML followed by the access key. Spaces, line breaks and the
// bytes of accented letters are dropped, so "<a> é\n</a>" counts as "<a></a>" and re-indenting
// does not change the result.
std::string TMotorNFSeX::GerarIntegridade(const std::string& axml) {
  std::string texto;
  texto.reserve(axml.size());
  for (unsigned char c : axml)
    if (c >= '!' && c <= '~') texto += static_cast<char>(c);
  // The key is added after the filter, so its own spaces and accents count. It is converted to the
  // single-byte code page first; in UTF-8 an accented key would give another hash.
  texto += qv::text::Utf8ParaWindows1252(Configuracoes().Geral().Emitente.WSChaveAcesso);
  return qv::text::Minusculas(SSL().CalcHash(texto, DFeUtil::dgstSHA512, TSSLHashOutput::outHexa));
}

std::string TMotorNFSeX::LinkNFSe(const std::string& ANumNFSe, const std::string& ACodVerificacao,
                                 const std::string& AChaveAcesso, const std::string& AValorServico,
                                 const std::string& aID) {
  auto& p = ProviderVerificado();
  auto& conf = Configuracoes();
  TLinkNFSeParam param;
  // The parameter counts from 0 where the settings count from 1: code 1 becomes 0 and code 2
  // becomes 1.
  param.Ambiente = conf.WebServices().AmbienteCodigo() - 1;
  param.ProLinkURL = p.ConfigWebServices().Producao().LinkURL();
  param.HomLinkURL = p.ConfigWebServices().Homologacao().LinkURL();
  param.NumNFSe = ANumNFSe;
  param.CodVerificacao = ACodVerificacao;
  param.ChaveAcesso = AChaveAcesso;
  param.ValorServico = AValorServico;
  param.ID = aID;
  param.CNPJ = conf.Geral().Emitente.CNPJ;
  param.InscMun = conf.Geral().Emitente.InscMun;
  param.xMunicipio = conf.Geral().xMunicipio();
  // With notes loaded only the first one builds the link, whatever number was passed. Without any,
  // an empty note does it from the parameters alone.
  if (FNotasFiscais->Count() > 0) return (*FNotasFiscais)[0].NFSe().LinkNFSe(&param);
  const TNFSe vazia;
  return vazia.LinkNFSe(&param);
}

void TMotorNFSeX::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                             const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                             const std::vector<std::string>* Anexos, const std::string* StreamNFSe,
                             const std::string& NomeArq, const std::vector<std::string>* sReplyTo,
                             const std::vector<std::string>* sBCC) {
  // The status shows the sending while it lasts and returns to idle on both ways out. The
  // exception goes on to the caller unchanged.
  SetStatus(stNFSeEmail);
  try {
    TMotorDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFSe, NomeArq, sReplyTo, sBCC);
  } catch (...) {
    SetStatus(stNFSeIdle);
    throw;
  }
  SetStatus(stNFSeIdle);
}

}  // namespace nfse::provider
