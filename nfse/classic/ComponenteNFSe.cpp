/*
 * Runs the NFS-e operations against the web service of the configured provider. The component owns
 * one note list and one service object per operation; a method checks its input, signs the notes
 * where needed, fills the service's fields and executes it. Those objects live as long as the
 * component, so their fields carry over between calls: the sending methods copy protocol and batch
 * number into the query services, which Acompanhar then runs. Most failures leave as exceptions
 * raised through Chamar or FalhaDoServico. The provider decides the limits and which follow-up
 * steps take place.
 */
#include "nfse/classic/ComponenteNFSe.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <initializer_list>
#include <thread>

#include "engines/core/DFeUtil.h"
#include "nfse/classic/NFSeServicos.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/common/Redacao.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

// FNotasFiscais has to be initialised before the services, since each receives a reference to the
// list it points to. C++ follows the declaration order in the class, not the order written here.
// The services also receive *this while it is still being built. TNFSeSessao serves twice, with
// true for opening and false for closing.
TMotorNFSeClassico::TMotorNFSeClassico()
    : Aguardar([](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }),
      FNotasFiscais(std::make_unique<TNotasFiscais>(*this)),
      FEnviarLoteRPS(std::make_unique<TNFSeEnviarLoteRPS>(*this, *FNotasFiscais)),
      FConsSitLoteRPS(std::make_unique<TNFSeConsultarSituacaoLoteRPS>(*this, *FNotasFiscais)),
      FConsLote(std::make_unique<TNFSeConsultarLoteRPS>(*this, *FNotasFiscais)),
      FConsNFSeRps(std::make_unique<TNFSeConsultarNFSeRPS>(*this, *FNotasFiscais)),
      FCancNFSe(std::make_unique<TNFSeCancelarNFSe>(*this, *FNotasFiscais)),
      FConsNFSe(std::make_unique<TNFSeConsultarNFSe>(*this, *FNotasFiscais)),
      FSubNFSe(std::make_unique<TNFSeSubstituirNFSe>(*this, *FNotasFiscais)),
      FAbrirSessao(std::make_unique<TNFSeSessao>(*this, *FNotasFiscais, true)),
      FFecharSessao(std::make_unique<TNFSeSessao>(*this, *FNotasFiscais, false)),
      FGerarNFSe(std::make_unique<TNFSeGerarNFSe>(*this, *FNotasFiscais)),
      FEnviarSincrono(std::make_unique<TNFSeEnviarSincrono>(*this, *FNotasFiscais)),
      FConsURL(std::make_unique<TNFSeConsultarURL>(*this, *FNotasFiscais)),
      FEnvioWebService(std::make_unique<TNFSeEnvioWebService>(*this, *FNotasFiscais)) {}

// Gives out the same object that GerarLote and Envia fill and run, not a copy, so changes made
// through it reach the next batch.
TNFSeLoteRPS& TMotorNFSeClassico::Lote() { return *FEnviarLoteRPS; }

// Defined here because destroying a std::unique_ptr needs the complete type, and the service
// headers are included in this file.
TMotorNFSeClassico::~TMotorNFSeClassico() = default;

std::unique_ptr<TConfiguracoes> TMotorNFSeClassico::CriarConfiguracoes() { return std::make_unique<TConfiguracoesNFSe>(this); }

// The text goes through Redigir with the configured Segredos() first, and the result through
// UrlSemChaves. The const_cast is there because Configuracoes() is reached through a non-const
// object.
std::string TMotorNFSeClassico::TextoSeguro(const std::string& Texto) const {
  return nfse::common::UrlSemChaves(
      nfse::common::Redigir(Texto, const_cast<TMotorNFSeClassico*>(this)->Configuracoes().Geral().Segredos()));
}

// Checks from the general to the particular: no RPS, more than the caller's limit, then the
// providers limited to one. With a limit of 50 and two RPS loaded, the second check passes, but
// for proIPM the last one still stops the batch.
void TMotorNFSeClassico::ConferirQuantidade(int maximo) {
  const int n = FNotasFiscais->Count();
  if (n == 0) GerarException("ERRO: Nenhum RPS adicionado ao Lote");
  if (n > maximo)
    GerarException("ERRO: Conjunto de RPS transmitidos (máximo de " + std::to_string(maximo) +
                   " RPS) excedido. Quantidade atual: " + std::to_string(n));
  // These systems carry one RPS per request: a batch of several would send only the last one.
  const TnfseProvedor p = Configuracoes().Geral().Provedor();
  for (TnfseProvedor um : {proSMARAPD, proIPM, proGiap, proLencois, proSigIss, proWebFisco})
    if (p == um && n > 1)
      GerarException("ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: " +
                     std::to_string(n));
}

// Prepares a batch without sending it. The count and the issuer are checked before signing, and
// the notes are signed before Montar puts the batch together. It has no false result: what goes
// wrong is raised as an exception.
bool TMotorNFSeClassico::GerarLote(const std::string& ALote, int AqMaxRps, bool ASincrono) {
  ConferirQuantidade(AqMaxRps);
  FEnviarLoteRPS->ConferirEmitente();
  FNotasFiscais->Assinar(Configuracoes().Geral().ConfigAssinar().RPS);
  // Montar takes no arguments, so the number, the limit and the mode must be in the service's
  // fields before it runs.
  FEnviarLoteRPS->NumeroLote = ALote;
  FEnviarLoteRPS->qMaxRps = AqMaxRps;
  FEnviarLoteRPS->Sincrono = ASincrono;
  FEnviarLoteRPS->Montar();
  return true;
}

// Same preparation as GerarLote, with a fixed limit of 50, then sending and follow-up in Envia. An
// exception in any step skips the printing.
bool TMotorNFSeClassico::Enviar(const std::string& ALote, bool Imprimir) {
  ConferirQuantidade(50);
  FEnviarLoteRPS->ConferirEmitente();
  FNotasFiscais->Assinar(Configuracoes().Geral().ConfigAssinar().RPS);
  const bool resultado = Envia(ALote);
  ImprimirConfirmadas(Imprimir);
  return resultado;
}

// Without an FDANFSE this returns at once and leaves the status alone. With one, Imprimir decides
// only about printing, limited to notes marked Confirmada, and the status goes to idle either way.
void TMotorNFSeClassico::ImprimirConfirmadas(bool Imprimir) {
  if (!FDANFSE) return;
  if (Imprimir)
    for (int i = 0; i < FNotasFiscais->Count(); ++i)
      if (FNotasFiscais->Items(i).Confirmada) FNotasFiscais->Items(i).Imprimir();
  SetStatus(stNFSeIdle);
}

bool TMotorNFSeClassico::Envia(const std::string& ALote) {
  const TnfseProvedor p = Configuracoes().Geral().Provedor();
  TNFSeEnviarLoteRPS& envio = *FEnviarLoteRPS;
  // The EL system takes a batch only inside a session opened for it and closed after it.
  if (p == proEL) {
    // Opening comes first because its answer brings the HashIdent that both the batch and the
    // closing must carry.
    FAbrirSessao->NumeroLote = ALote;
    Chamar(*FAbrirSessao);
    envio.HashIdent = FAbrirSessao->HashIdent;
  }
  envio.NumeroLote = ALote;
  envio.qMaxRps = 50;
  envio.Sincrono = false;
  bool resultado = Chamar(envio);
  if (p == proEL) {
    // From here the result is that of closing the session; the protocol used below is still the
    // one the batch received.
    FFecharSessao->NumeroLote = ALote;
    FFecharSessao->HashIdent = envio.HashIdent;
    resultado = Chamar(*FFecharSessao);
  }
  // Both query services get the protocol and number even when the automatic follow-up is off, so
  // they are ready for a later query.
  FConsSitLoteRPS->Protocolo = FConsLote->Protocolo = envio.Protocolo;
  FConsSitLoteRPS->NumeroLote = FConsLote->NumeroLote = envio.NumeroLote;
  if (!Configuracoes().Geral().ConsultaLoteAposEnvio || !resultado) return resultado;
  auto entre = [p](std::initializer_list<TnfseProvedor> lista) {
    return std::find(lista.begin(), lista.end(), p) != lista.end();
  };
  // The layout version chooses the follow-up. A ve100 provider outside both lists has its status
  // queried and then its batch once; one of another version skips the status and polls the batch.
  // proGoverna is in both lists, so Acompanhar returns true without any query.
  const bool v1 = pnfsConversao::ProvedorToVersaoNFSe(p) == ve100;
  return Acompanhar(v1 && !entre({proIssDSF, proGoverna, proSMARAPD, proIPM, proSiat}),
                    entre({proInfisc, proGoverna, proInfiscv11, proIPM, proGiap}), !v1);
}

bool TMotorNFSeClassico::EnviaSincrono(const std::string& ALote) {
  const TnfseProvedor p = Configuracoes().Geral().Provedor();
  TNFSeEnviarSincrono& envio = *FEnviarSincrono;
  envio.NumeroLote = ALote;
  const bool resultado = Chamar(envio);
  // The answer has already brought the note, so there is no batch to follow and the query services
  // keep their previous values.
  if (envio.NotaRetornada) return resultado;
  FConsSitLoteRPS->Protocolo = FConsLote->Protocolo = envio.Protocolo;
  FConsSitLoteRPS->NumeroLote = FConsLote->NumeroLote = envio.NumeroLote;
  if (!Configuracoes().Geral().ConsultaLoteAposEnvio || !resultado) return resultado;
  const bool v1 = pnfsConversao::ProvedorToVersaoNFSe(p) == ve100;
  const bool hom = Configuracoes().WebServices().Ambiente == dfeConversao::taHomologacao;
  // The rules differ from those in Envia: every ve100 provider has its status queried, pro4R skips
  // the batch query only in taHomologacao, and proIssDSF and proSiat poll whatever their version.
  return Acompanhar(v1, p == proInfisc || p == proInfiscv11 || (p == pro4R && hom),
                    !v1 || p == proIssDSF || p == proSiat);
}

// Follows a batch already sent, using the protocol and number its caller left in the query
// services. The flags choose the status query, an exit before the batch query, and repeated batch
// queries while it is unprocessed.
bool TMotorNFSeClassico::Acompanhar(bool consultaSituacao, bool semConsultaDoLote, bool sondaOLote) {
  if (consultaSituacao && !FConsSitLoteRPS->Executar()) FalhaDoServico(*FConsSitLoteRPS);
  if (semConsultaDoLote) return true;
  const TWebServicesConf& ws = Configuracoes().WebServices();
  bool resultado = false;
  try {
    // A wait of zero queries at once. This first pause is separate from the one between attempts.
    if (ws.AguardarConsultaRet > 0) Aguardar(ws.AguardarConsultaRet);
    resultado = FConsLote->Executar();
    if (sondaOLote) {
      // The pause is never under one second: an interval of 200 becomes 1000 ms. With 5 attempts
      // the batch is queried at most six times, the first one included, and the loop ends as soon
      // as LoteNaoProc is off.
      const unsigned pausa = std::max(1000u, ws.IntervaloTentativas());
      for (int n = 0; FConsLote->LoteNaoProc && n < ws.Tentativas(); ++n) {
        Aguardar(pausa);
        resultado = FConsLote->Executar();
      }
    }
  } catch (...) {
    // Puts the status back to idle before the same exception goes on to the caller, so an
    // interrupted query does not leave the component looking busy.
    SetStatus(stNFSeIdle);
    throw;
  }
  SetStatus(stNFSeIdle);
  // Only the last query counts: a refusal in an earlier round is replaced by the result of the
  // next one.
  if (!resultado) FalhaDoServico(*FConsLote);
  return resultado;
}

// Mirrors Enviar with the other sending service. The issuer check still belongs to FEnviarLoteRPS,
// although FEnviarSincrono does the sending.
bool TMotorNFSeClassico::EnviarSincrono(const std::string& ALote, bool Imprimir) {
  ConferirQuantidade(50);
  FEnviarLoteRPS->ConferirEmitente();
  FNotasFiscais->Assinar(Configuracoes().Geral().ConfigAssinar().RPS);
  const bool resultado = EnviaSincrono(ALote);
  ImprimirConfirmadas(Imprimir);
  return resultado;
}

void TMotorNFSeClassico::FalhaDoServico(const TNFSeWebService& servico) {
  // A refusal without any message still says what came back, never an empty error.
  if (!servico.Msg.empty()) GerarException(servico.Msg);
  std::string m = "Erro ao obter resposta do webservice.";
  if (!servico.RetWS.empty()) m += "\r\n" + servico.RetWS;
  GerarException(m);
}

// Runs a service whose fields are already filled. A refusal is raised as an exception, so callers
// need not test for false to notice it.
bool TMotorNFSeClassico::Chamar(TNFSeWebService& servico) {
  const bool ok = servico.Executar();
  if (!ok) FalhaDoServico(servico);
  return ok;
}

// Calls Executar directly instead of Chamar, so here a refusal comes back as false and the caller
// must look at the result.
bool TMotorNFSeClassico::ConsultarSituacao(const std::string& AProtocolo, const std::string& ANumLote) {
  FConsSitLoteRPS->Protocolo = AProtocolo;
  FConsSitLoteRPS->NumeroLote = ANumLote;
  return FConsSitLoteRPS->Executar();
}

// Takes the number before the protocol, the reverse of ConsultarSituacao. Both are strings, so the
// compiler will not catch a swap.
bool TMotorNFSeClassico::ConsultarLoteRps(const std::string& ANumLote, const std::string& AProtocolo) {
  FConsLote->Protocolo = AProtocolo;
  FConsLote->NumeroLote = ANumLote;
  return Chamar(*FConsLote);
}

bool TMotorNFSeClassico::ConsultarNFSeporRps(const std::string& ANumero, const std::string& ASerie,
                                    const std::string& ATipo) {
  TNFSeConsultarNFSeRPS& c = *FConsNFSeRps;
  c.NumeroRps = ANumero;
  c.Serie = ASerie;
  c.Tipo = ATipo;
  return Chamar(c);
}

bool TMotorNFSeClassico::ConsultarNFSe(dfe::TDateTime ADataInicial, dfe::TDateTime ADataFinal, const std::string& ANumeroNFSe,
                              int APagina, const std::string& ACNPJTomador, const std::string& AIMTomador,
                              const std::string& ANomeInter, const std::string& ACNPJInter,
                              const std::string& AIMInter, const std::string& ASerie) {
  // Every filter is assigned, even the empty ones, because the object is reused and an old value
  // would otherwise narrow this query too.
  TNFSeConsultarNFSe& c = *FConsNFSe;
  c.DataInicial = ADataInicial;
  c.DataFinal = ADataFinal;
  c.NumeroNFSe = ANumeroNFSe;
  c.Pagina = APagina;
  c.CNPJTomador = ACNPJTomador;
  c.IMTomador = AIMTomador;
  c.NomeInter = ANomeInter;
  c.CNPJInter = ACNPJInter;
  c.IMInter = AIMInter;
  c.Serie = ASerie;
  return Chamar(c);
}

bool TMotorNFSeClassico::ConsultarURL(const std::string& ACNPJPrestador, const std::string& AIMPrestador,
                             const std::string& ANumeroNFSe, const std::string& ACodigoTribMun) {
  TNFSeConsultarURL& c = *FConsURL;
  c.CNPJPrestador = ACNPJPrestador;
  c.IMPrestador = AIMPrestador;
  c.NumeroNFSe = ANumeroNFSe;
  c.CodigoTribMun = ACodigoTribMun;
  return Chamar(c);
}

bool TMotorNFSeClassico::SubstituirNFSe(const std::string& ACodigoCancelamento, const std::string& ANumeroNFSe,
                               const std::string& AMotivoCancelamento) {
  // The missing data is reported before anything is signed. The count check also protects Items(0)
  // further down.
  if (ACodigoCancelamento.empty()) GerarException("ERRO: Código de Cancelamento não informado");
  if (ANumeroNFSe.empty()) GerarException("ERRO: Número da NFS-e não informada");
  if (FNotasFiscais->Count() == 0) GerarException("ERRO: Nenhum RPS adicionado ao Lote");
  const TConfigAssinar& a = Configuracoes().Geral().ConfigAssinar();
  // Either switch is enough to have the RPS signed before the replacement is sent.
  FNotasFiscais->Assinar(a.RPS || a.SubstituirRps);
  TNFSeSubstituirNFSe& sub = *FSubNFSe;
  sub.NumeroNFSe = ANumeroNFSe;
  sub.CodigoCancelamento = ACodigoCancelamento;
  // The replacement names only the first RPS in the list, whatever the number loaded.
  sub.NumeroRps = FNotasFiscais->Items(0).NFSe().IdentificacaoRps.Numero;
  sub.MotivoCancelamento = AMotivoCancelamento;
  return Chamar(sub);
}

bool TMotorNFSeClassico::CancelarNFSe(const std::string& ACodigoCancelamento, const std::string& ANumeroNFSe,
                             const std::string& AMotivoCancelamento, const std::string& ANumLote,
                             const std::string& ACodigoVerificacao, const std::string& ASerieNFSe,
                             const std::string& ANumeroRps, const std::string& ASerieRps, double AValorNFSe) {
  TNFSeCancelarNFSe& canc = *FCancNFSe;
  canc.CodigoCancelamento = ACodigoCancelamento;
  canc.NumeroNFSe = ANumeroNFSe;
  canc.MotivoCancelamento = AMotivoCancelamento;
  canc.NumeroLote = ANumLote;
  canc.CodigoVerificacao = ACodigoVerificacao;
  canc.SerieNFSe = ASerieNFSe;
  canc.NumeroRps = ANumeroRps;
  canc.SerieRps = ASerieRps;
  canc.ValorNFSe = AValorNFSe;
  // From here on the cancellation has been accepted, and the rest decides by provider whether to
  // confirm it with a query.
  const bool resultado = canc.Executar();
  if (!resultado) FalhaDoServico(canc);
  const TnfseProvedor p = Configuracoes().Geral().Provedor();
  auto entre = [p](std::initializer_list<TnfseProvedor> lista) {
    return std::find(lista.begin(), lista.end(), p) != lista.end();
  };
  if (entre({proISSNet, proEL, proCONAM, proABase, proSMARAPD, proIPM, proCenti, proAssessorPublico, proSigIss}))
    return resultado;
  if (p == proSystemPro)
    GerarException("TMotorNFSeClassico.CancelarNFSe, não implementado para o provedor " + Configuracoes().Geral().xProvedor() +
                   ": a consulta de NFS-e que confirma o cancelamento.");
  if (entre({proWebISSv2, proEgoverneISS, proInfisc, proInfiscv11, proSafeWeb, proTiplanv2, proTcheInfov2, proGiap,
             proAEG}))
    return true;
  // The confirmation looks the note up by its RPS, so with no note loaded there is nothing to
  // search for and the accepted cancellation is the result.
  if (FNotasFiscais->Count() == 0) return true;
  const TWebServicesConf& ws = Configuracoes().WebServices();
  if (ws.AguardarConsultaRet > 0) Aguardar(ws.AguardarConsultaRet);
  const TIdentificacaoRps& rps = FNotasFiscais->Items(0).NFSe().IdentificacaoRps;
  // Number, series and type come from the first loaded note, since the arguments have no RPS type.
  // A refused query is raised as an exception, even though the cancellation itself was accepted.
  return ConsultarNFSeporRps(rps.Numero, rps.Serie, pnfsConversao::TipoRPSToStr(rps.Tipo));
}

bool TMotorNFSeClassico::Gerar(int ARps, int ALote, bool Imprimir) {
  const int n = FNotasFiscais->Count();
  if (n == 0) GerarException("ERRO: Nenhum RPS adicionado ao componente");
  const TnfseProvedor p = Configuracoes().Geral().Provedor();
  // Three RPS for these providers and one for the others: two loaded notes pass for proBHISS and
  // stop the call elsewhere.
  const int maximo = p == proWebISS || p == proWebISSv2 || p == proBHISS ? 3 : 1;
  if (n > maximo)
    GerarException("ERRO: Conjunto de RPS transmitidos (máximo de " + std::to_string(maximo) +
                   " RPS) excedido. Quantidade atual: " + std::to_string(n));
  FEnviarLoteRPS->ConferirEmitente();
  // The request carries the signed RPS when either switch is on, so both sign here: an RPS left unsigned
  // would go out as a cut signature.
  const TConfigAssinar& a = Configuracoes().Geral().ConfigAssinar();
  FNotasFiscais->Assinar(a.RPS || a.RpsGerar);
  FGerarNFSe->NumeroRps = std::to_string(ARps);
  FGerarNFSe->NumeroLote = std::to_string(ALote);
  const bool resultado = Chamar(*FGerarNFSe);
  ImprimirConfirmadas(Imprimir);
  return resultado;
}

// Builds the lower-case hexadecimal SHA-512 of the filtered XML followed by the access key, 128
// characters long.
std::string TMotorNFSeClassico::GerarIntegridade(const std::string& AXML) {
  std::string texto;
  // Keeps only the visible ASCII characters, so blanks, line breaks and the bytes of accented
  // letters do not affect the hash: "<a> é</a>" counts as "<a></a>". The key is added afterwards
  // and is not filtered.
  for (char c : AXML)
    if (c >= '!' && c <= '~') texto += c;
  texto += Configuracoes().Geral().Emitente.WebChaveAcesso;
  return qv::text::Minusculas(SSL().CalcHash(texto, DFeUtil::dgstSHA512, TSSLHashOutput::outHexa));
}

// Only XML with "<infCanc" and without "<infNFSe" is taken as a cancellation. A note that also
// carries its cancellation, or text with neither tag, gives schNFSe.
TSchemaNFSe TMotorNFSeClassico::IdentificaSchema(const std::string& AXML) {
  return AXML.find("<infCanc") != std::string::npos && AXML.find("<infNFSe") == std::string::npos ? schCancNFSe
                                                                                                  : schNFSe;
}

std::string TMotorNFSeClassico::LinkNFSe(const std::string& ANumeroNFSe, const std::string& ACodVerificacao,
                                const std::string& AChaveAcesso) {
  TGeralConfNFSe& g = Configuracoes().Geral();
  const bool hom = Configuracoes().WebServices().Ambiente == dfeConversao::taHomologacao;
  // The environment picks the template here and also the city name and base address below, so the
  // three always belong together.
  std::string link = hom ? g.ConfigGeral().HomLinkNFSe : g.ConfigGeral().ProLinkNFSe;
  // Fills the markers one after another: "n=%NumeroNFSe%&c=%CodVerif%" with note 12 and code AB
  // becomes "n=12&c=AB". Markers the template does not use are simply not found.
  qv::text::TrocaTodos(link, "%CodVerif%", ACodVerificacao);
  qv::text::TrocaTodos(link, "%NumeroNFSe%", ANumeroNFSe);
  qv::text::TrocaTodos(link, "%NomeMunicipio%", hom ? g.xNomeURL_H() : g.xNomeURL_P());
  qv::text::TrocaTodos(link, "%InscMunic%", g.Emitente.InscMun);
  qv::text::TrocaTodos(link, "%ChaveAcesso%", AChaveAcesso);
  qv::text::TrocaTodos(link, "%Cnpj%", g.Emitente.CNPJ);
  qv::text::TrocaTodos(link, "%LinkURL%", hom ? g.xLinkURL_H() : g.xLinkURL_P());
  return link;
}

}  // namespace nfse::classic
