/*
 * Assembles the requests of the NFS-e operations and turns the providers' answers into results,
 * messages and updated notes. An operation names its service and SOAP action, builds DadosMsg and
 * picks DadosEnvelope from the configuration; its TratarResposta then cuts the useful part of the
 * reply into RetWS and reads it. The queries and the session calls share one builder,
 * MontarPedido, while cancellation, substitution and generation build their own. Complaints gather
 * in Msg and the summary in aMsg, and several results are simply "Msg is empty", so the handlers
 * clear both before adding to them. Provider codes select the exceptions throughout.
 */
#include "nfse/classic/NFSeServicos.h"

#include <algorithm>

#include "engines/core/Gerador.h"
#include "nfse/classic/ElementoXml.h"
#include "nfse/classic/NFSeG.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/RetornoNFSe.h"
#include "nfse/common/Redacao.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

// ---------------------------------------------------------------------------------------------------

TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas) : TNFSeLoteRPS(AOwner, ANotas) {}
// Defaulted in the source, where TretEnvLote is a complete type, as deleting it through the
// unique_ptr requires.
TNFSeEnviarLoteRPS::~TNFSeEnviarLoteRPS() = default;

// The base Clear goes first so that the status, layout and file names set here are the ones that
// remain. Protocolo is emptied so that the number of an earlier batch cannot pass for this one's.
void TNFSeEnviarLoteRPS::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeRecepcao;
  Layout = LayNfseRecepcaoLote;
  Protocolo.clear();
  ArqEnv = "env-lot";
  ArqResp = "rec";
}

// Servico is assigned after the base call, so this name is the one left standing; the SOAP action
// is whatever the shared batch version chose.
void TNFSeEnviarLoteRPS::DefinirServicoEAction() {
  TNFSeLoteRPS::DefinirServicoEAction();
  Servico = "EnviarLoteRPS";
}

// Parses RetWS into a fresh receipt and copies its date and protocol into the members that
// ResumoDoRecibo and the handlers use. RetWS must already hold the extracted answer. The returned
// reference points into the object owned by recibo, so it dies when that pointer is reset or
// filled again.
const TInfRec& TNFSeLoteRPS::LerRecibo(std::unique_ptr<TretEnvLote>& recibo) {
  recibo = std::make_unique<TretEnvLote>();
  recibo->Leitor.Arquivo = RetWS;
  recibo->Provedor = Provedor;
  recibo->LerXml();
  const TInfRec& rec = recibo->InfRec;
  DataRecebimento = rec.DataRecebimento;
  Protocolo = rec.Protocolo;
  // An answer without a batch number keeps the number already known, whereas Protocolo above is
  // overwritten even by an empty value.
  if (!rec.NumeroLote.empty()) NumeroLote = rec.NumeroLote;
  return rec;
}

// Mixes two sources: the batch number comes from the receipt, the date and protocol from the
// members, so LerRecibo has to run first. The batch number can be blank here although the member
// NumeroLote still holds one.
std::string TNFSeLoteRPS::ResumoDoRecibo(const TInfRec& rec) const {
  return "Método: " + Descricao() + kCRLF + "Número do Lote: " + rec.NumeroLote + kCRLF +
         "Recebimento: " + DataHoraTexto(DataRecebimento) + kCRLF + "Protocolo: " + Protocolo + kCRLF +
         "Provedor: " + FConfiguracoes.Geral().xProvedor() + kCRLF;
}

// Stamps the receipt's data on the loaded notes and then decides success by the provider's own
// criterion. The stamping and the verdict are separate: notes may receive a protocol even when the
// result ends up false.
bool TNFSeEnviarLoteRPS::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.Recepcionar);
  VerificarSemResposta();
  const TInfRec& rec = LerRecibo(FRetEnvLote);
  Msg.clear();
  aMsg.clear();
  // A protocol or a receipt date is enough; a date of zero means that none was read.
  if (!Protocolo.empty() || DataRecebimento > 0) {
    for (int i = 0; i < FNotas.Count(); ++i) {
      TNFSe& n = FNotas.Items(i).NFSe();
      n.Protocolo = Protocolo;
      n.dhRecebimento = DataRecebimento;
      // Notes and returned keys are paired by position, not by number. With three notes and two
      // keys, the third note gets the protocol and date above and nothing more. The cast avoids
      // comparing signed with unsigned.
      if (static_cast<std::size_t>(i) >= rec.ListaChaveNFeRPS.size()) continue;
      const TChaveNFeRPS& k = rec.ListaChaveNFeRPS[static_cast<std::size_t>(i)];
      // Providers differ in what their receipt already carries: the number alone, the number with
      // verification code and batch, or the number with code and link. For a provider in none of
      // these lists the note keeps its former number.
      if (Provedor == proGoverna) n.Numero = k.Numero;
      if (Provedor == proSP || Provedor == proCTA || Provedor == proNotaBlu) {
        n.Numero = k.Numero;
        n.CodigoVerificacao = k.CodigoVerificacao;
        n.NumeroLote = rec.NumeroLote;
      }
      if (Provedor == proIPM || Provedor == proGiap) {
        n.Numero = k.Numero;
        n.CodigoVerificacao = k.CodigoVerificacao;
        n.Link = k.Link;
      }
      // The note now has its number, code and link, so its XML is generated again and saved;
      // before these assignments it would be written without them.
      if (Provedor == proGiap) {
        FNotas.Items(i).GerarXML();
        FNotas.Items(i).GravarXML();
      }
    }
    aMsg = ResumoDoRecibo(rec);
  }
  bool ok;
  // proSP and proNotaBlu answer with a success word, compared without regard to case; proGiap
  // succeeds when at least one key came back; the others need a protocol or a receipt date.
  if (Provedor == proSP || Provedor == proNotaBlu)
    ok = qv::text::Minusculas(rec.Sucesso) == "true";
  else if (Provedor == proGiap)
    ok = !rec.ListaChaveNFeRPS.empty();
  else
    ok = !rec.Protocolo.empty() || rec.DataRecebimento > 0;
  // AcrescentarMensagens stands on the left of the && so that it runs for every provider. Its
  // result overturns the verdict for proDBSeller alone; elsewhere messages may accompany a
  // success.
  if (AcrescentarMensagens(rec.MsgRetorno) && Provedor == proDBSeller) ok = false;
  return ok;
}

// ---------------------------------------------------------------------------------------------------

TNFSeEnviarSincrono::TNFSeEnviarSincrono(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas) : TNFSeLoteRPS(AOwner, ANotas) {
  // Marks the object as the synchronous variant for the batch code it shares with
  // TNFSeEnviarLoteRPS.
  Sincrono = true;
}
TNFSeEnviarSincrono::~TNFSeEnviarSincrono() = default;

void TNFSeEnviarSincrono::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeRecepcao;
  Layout = LayNfseRecepcaoLoteSincrono;
  Protocolo.clear();
  // Tells an answer that brought the notes themselves from one that brought only a receipt; it is
  // reset so that the previous sending's answer does not count for the next.
  NotaRetornada = false;
  ArqEnv = "env-lotS";
  ArqResp = "recS";
}

void TNFSeEnviarSincrono::DefinirServicoEAction() {
  TNFSeLoteRPS::DefinirServicoEAction();
  Servico = "NFSeEnviarSincrono";
}

// Produces the body of the synchronous batch. For proActcon the generated element is renamed to
// the asynchronous one.
std::string TNFSeEnviarSincrono::MensagemDoLote(TNFSeG& gerador) {
  std::string m = gerador.Gera_DadosMsgEnviarSincrono();
  if (Provedor == proActcon) {
    qv::text::TrocaTodos(m, "EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsEnvio");
    // TagGrupo has to follow the renaming, or it would name an element that the message no longer
    // contains.
    TagGrupo = "EnviarLoteRpsEnvio";
  }
  return m;
}

// Handles two kinds of answer. One that contains notes is taken in at once; otherwise it is read
// as a receipt, as in the asynchronous sending.
bool TNFSeEnviarSincrono::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.RecSincrono);
  VerificarSemResposta();
  // A plain text search decides the route before any parsing, so it matches CompNfse under any
  // namespace prefix. This path returns without touching the receipt, Protocolo or
  // DataRecebimento.
  if (RetWS.find("CompNfse") != std::string::npos) {
    NotaRetornada = true;
    return IncorporarNotasRetornadas();
  }
  const TInfRec& rec = LerRecibo(FRetEnvLote);
  // Only a protocol triggers the stamping here; a receipt date alone, which suffices in the
  // asynchronous sending, does not.
  if (!Protocolo.empty()) {
    for (int i = 0; i < FNotas.Count(); ++i) {
      FNotas.Items(i).NFSe().Protocolo = Protocolo;
      FNotas.Items(i).NFSe().dhRecebimento = DataRecebimento;
    }
    aMsg = ResumoDoRecibo(rec);
  }
  AcrescentarMensagens(rec.MsgRetorno);
  // Stricter than the asynchronous sending: a protocol is required and any text in Msg turns the
  // result into false, so the messages must be appended before this line.
  return !rec.Protocolo.empty() && Msg.empty();
}

// ---------------------------------------------------------------------------------------------------

void TNFSeConsultaPorProtocolo::MontarPedido(const Pedido& p) {
  // Builds a query from the Pedido its caller fills in: envelope and schema, whether to prefix
  // DocElemento, whether to sign, the texts for errors, the generator method and an optional hook
  // for extra fields. It leaves DadosMsg and DadosEnvelope ready, or raises an exception.
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  CopiarEnvelope(p.envelope, p.schema);
  PrepararDadosMsg(p.envelope.IncluiEncodingCab);
  // An empty name stays empty: prefixing it would give a bare prefix such as "ns:", which names no
  // element, and the emptiness tests would no longer see it as missing.
  if (!TagGrupo.empty()) TagGrupo = Prefixo3 + TagGrupo;
  if (p.prefixaDocElemento && !DocElemento.empty()) DocElemento = Prefixo3 + DocElemento;
  MontarTagIeTagF();
  TNFSeG gerador;
  PrepararGeradorDadosMsg(gerador);
  gerador.Protocolo = Protocolo;
  gerador.NumeroLote = NumeroLote;
  // The hook runs after the protocol and batch number are set and before the message is generated,
  // so it can add to those values or replace them.
  if (p.preenche) p.preenche(gerador);
  AjustarOpcoes(gerador.Gerador.Opcoes);
  // Calls the generator through the member pointer given by the caller, which is how one method
  // serves all these queries.
  const std::string mensagem = (gerador.*p.gera)();
  // An empty result means that the generator has no such message for the provider. It is kept
  // empty rather than wrapped in TagI and TagF, because the check at the end relies on it.
  DadosMsg = mensagem.empty() ? std::string() : TagI + mensagem + TagF;
  // Read only after generation, when the generator has had the chance to settle the batch id.
  IDLote = gerador.IdLote();
  if (p.prefixaDocElemento) PrepararAssinaturaLote(TagGrupo);
  // Signing comes after the wrapping, so the signature is computed over the message with its outer
  // tags.
  if (p.assina && !DadosMsg.empty()) AssinarXML(DadosMsg, TagGrupo, InfElemento, p.falhaAssinar);
  if (!DadosMsg.empty()) AjustarDeclaracaoDadosMsg(p.envelope.IncluiEncodingDados);
  DadosEnvelope = p.envelope.Envelope;
  // proIPM may go without an envelope but still needs a message; for the others, either one
  // missing is reported as an unsupported function.
  if (DadosMsg.empty() || (DadosEnvelope.empty() && Provedor != proIPM))
    GerarException("A funcionalidade [" + p.funcionalidade + "] não foi disponibilizada pelo provedor: " +
                   g.xProvedor());
}

// ---------------------------------------------------------------------------------------------------

TNFSeConsultarSituacaoLoteRPS::TNFSeConsultarSituacaoLoteRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas)
    : TNFSeConsultaPorProtocolo(AOwner, ANotas) {}
TNFSeConsultarSituacaoLoteRPS::~TNFSeConsultarSituacaoLoteRPS() = default;

void TNFSeConsultarSituacaoLoteRPS::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeConsultaSituacao;
  Layout = LayNfseConsultaSitLoteRps;
  ArqEnv = "con-sit";
  ArqResp = "sit";
  // TratarRespostaFinal copies Situacao into the notes, so an old value must not survive into a
  // new query.
  Situacao.clear();
}

// Servico and SoapAction are set before the base version is called, since it takes no arguments
// and can work only from members. The other queries keep the same order.
void TNFSeConsultarSituacaoLoteRPS::DefinirServicoEAction() {
  Servico = "NFSeConsSitLoteRPS";
  SoapAction = FConfiguracoes.Geral().ConfigSoapAction().ConsSit;
  TNFSeWebService::DefinirServicoEAction();
}

void TNFSeConsultarSituacaoLoteRPS::DefinirDadosMsg() {
  const TGeralConfNFSe& g = FConfiguracoes.Geral();
  // The true in third place asks MontarPedido to prefix DocElemento and prepare the signature
  // data; the batch, RPS and NFS-e queries pass false.
  MontarPedido({g.ConfigEnvelope().ConsSit, g.ConfigSchemas().ServicoConSit, true, g.ConfigAssinar().ConsSit,
                "Falha ao Assinar - Consultar Situação do Lote: ", "Consultar Situação do Lote",
                &TNFSeG::Gera_DadosMsgConsSitLote});
}

// Asks again while the batch is still being processed, then interprets the last answer. With
// Tentativas at 5 there are at most six requests: the first one and five repeats.
bool TNFSeConsultarSituacaoLoteRPS::Executar() {
  const TWebServicesConf& ws = FConfiguracoes.WebServices();
  FNFSe.SetStatus(stNFSeConsultaSituacao);
  try {
    if (ws.AguardarConsultaRet > 0) FNFSe.Aguardar(ws.AguardarConsultaRet);
    // The pause between requests has a floor of 1000: a configured 200 becomes 1000, while 3000
    // stays as it is. This keeps a zero or tiny setting from turning the loop into a rapid burst.
    const unsigned pausa = std::max(1000u, ws.IntervaloTentativas());
    bool processando = TNFSeWebService::Executar();
    // Stops at the first answer that is no longer "processing". Running out of attempts also ends
    // the loop, and the last answer is then judged like any other.
    for (int n = 0; processando && n < ws.Tentativas(); ++n) {
      FNFSe.Aguardar(pausa);
      processando = TNFSeWebService::Executar();
    }
  } catch (...) {
    // The status goes back to idle before the exception travels on; otherwise the component would
    // stay marked as consulting after a failed request.
    FNFSe.SetStatus(stNFSeIdle);
    throw;
  }
  FNFSe.SetStatus(stNFSeIdle);
  return TratarRespostaFinal();
}

// Unlike the other handlers, true here does not mean success: it means that the batch is still
// waiting and Executar should ask again. The final verdict belongs to TratarRespostaFinal.
bool TNFSeConsultarSituacaoLoteRPS::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.ConsSit);
  VerificarSemResposta();
  FRetSitLote = std::make_unique<TretSitLote>();
  FRetSitLote->Leitor.Arquivo = RetWS;
  FRetSitLote->Provedor = Provedor;
  FRetSitLote->LerXml();
  Situacao = FRetSitLote->InfSit.Situacao;
  // The waiting code is "1" for proEquiplano and proEL and "2" for the rest. The same "2" ends the
  // polling for the first two, where it stands for a batch with errors.
  return Situacao == (Provedor == proEquiplano || Provedor == proEL ? "1" : "2");
}

// Works on the FRetSitLote left by the last TratarResposta. Without provider messages it marks the
// notes with the situation and writes a summary; otherwise it passes the messages on.
bool TNFSeConsultarSituacaoLoteRPS::TratarRespostaFinal() {
  Msg.clear();
  aMsg.clear();
  // No answer has been parsed yet, so there is nothing to report.
  if (!FRetSitLote) return false;
  const TInfSit& sit = FRetSitLote->InfSit;
  if (sit.MsgRetorno.empty()) {
    for (int i = 0; i < FNotas.Count(); ++i) FNotas.Items(i).NFSe().Situacao = Situacao;
    std::string descricao;
    if (Provedor == proEquiplano || Provedor == proEL) {
      // Both tables are indexed by the situation digit less '1', and they differ in the last two
      // entries: "3" is a success for proEquiplano but a success with warnings for proEL.
      static const char* kEquiplano[] = {"Aguardando processamento", "Não Processado, lote com erro",
                                         "Lote Processado com sucesso", "Lote Processado com avisos"};
      static const char* kEL[] = {"Aguardando processamento", "Não Processado, lote com erro",
                                  "Lote Processado com avisos", "Lote Processado com sucesso"};
      const char c = Situacao.empty() ? '\0' : Situacao.front();
      // The range test guards the array index. An empty Situacao became '\0' above and fails it,
      // which leaves the description blank.
      if (c >= '1' && c <= '4') descricao = (Provedor == proEL ? kEL : kEquiplano)[c - '1'];
    } else if (!Situacao.empty()) {
      // Indexed by the enum value that StrToSituacaoLoteRPS returns, so the order of these texts
      // must follow the order of that enum.
      static const char* kABRASF[] = {"Lote não Recebido.", "Lote não Processado.", "Lote Processado com Erro.",
                                      "Lote Processado com Sucesso."};
      bool valido = false;
      descricao = kABRASF[static_cast<int>(pnfsConversao::StrToSituacaoLoteRPS(valido, Situacao))];
    }
    aMsg = "Método: " + Descricao() + kCRLF + "Número do Lote: " + sit.NumeroLote + kCRLF +
           "Situação: " + Situacao + "-" + descricao + kCRLF;
  } else {
    for (const TMsgRetornoNFSe& m : sit.MsgRetorno)
      BlocoMensagem(m, Provedor != proInfiscv11 && sit.Situacao != "4");
  }
  // The provider's messages decide the result, not the situation code: a batch reported as
  // processed with errors, but without messages, still gives true.
  return Msg.empty();
}

// ---------------------------------------------------------------------------------------------------

TNFSeConsultarLoteRPS::TNFSeConsultarLoteRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas)
    : TNFSeConsultaPorProtocolo(AOwner, ANotas) {}

void TNFSeConsultarLoteRPS::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeConsulta;
  Layout = LayNfseConsultaLote;
  ArqEnv = "con-lot";
  ArqResp = "lista-nfse";
  Situacao.clear();
}

void TNFSeConsultarLoteRPS::DefinirServicoEAction() {
  Servico = "NFSeConsLote";
  SoapAction = FConfiguracoes.Geral().ConfigSoapAction().ConsLote;
  TNFSeWebService::DefinirServicoEAction();
}

void TNFSeConsultarLoteRPS::DefinirDadosMsg() {
  const TGeralConfNFSe& g = FConfiguracoes.Geral();
  MontarPedido({g.ConfigEnvelope().ConsLote, g.ConfigSchemas().ServicoConLot, false, g.ConfigAssinar().ConsLote,
                "Falha ao Assinar - Consultar Lote de RPS: ", "Consultar Lote", &TNFSeG::Gera_DadosMsgConsLote});
}

// Takes in the returned notes first and then picks up the batch situation from the parsed answer.
bool TNFSeConsultarLoteRPS::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.ConsLote);
  VerificarSemResposta();
  const bool ok = IncorporarNotasRetornadas();
  // The parsed answer may be absent, hence the test; Situacao then keeps the empty value from
  // Clear.
  if (RetornoNFSe()) Situacao = RetornoNFSe()->Situacao;
  return ok;
}

// Builds a file name part from the protocol by dropping spaces, parentheses, commas, hyphens, dots
// and slashes, so that "123/45-6" becomes "123456". A slash left in would be taken for a folder.
std::string TNFSeConsultarLoteRPS::GerarPrefixoArquivo() {
  std::string p = Protocolo;
  std::erase_if(p, [](char c) { return std::string_view(" (),-./").find(c) != std::string_view::npos; });
  return p;
}

// ---------------------------------------------------------------------------------------------------

TNFSeConsultarNFSeRPS::TNFSeConsultarNFSeRPS(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas)
    : TNFSeConsultaPorProtocolo(AOwner, ANotas) {}

void TNFSeConsultarNFSeRPS::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeConsulta;
  Layout = LayNfseConsultaNfseRps;
  ArqEnv = "con-nfse-rps";
  ArqResp = "comp-nfse";
}

void TNFSeConsultarNFSeRPS::DefinirServicoEAction() {
  Servico = "NFSeConsNfseRPS";
  SoapAction = FConfiguracoes.Geral().ConfigSoapAction().ConsNFSeRps;
  TNFSeWebService::DefinirServicoEAction();
}

void TNFSeConsultarNFSeRPS::DefinirDadosMsg() {
  const TGeralConfNFSe& g = FConfiguracoes.Geral();
  // These providers' queries take data from a loaded RPS, so the request stops here instead of
  // going out incomplete. proCTA is not in the list and can query with no RPS loaded.
  if (FNotas.Count() == 0 && (Provedor == proIssDSF || Provedor == proGoverna || Provedor == proSiat))
    GerarException("ERRO: Nenhum RPS carregado ao componente");
  // The hook runs inside MontarPedido, while this object is alive, so capturing this by pointer is
  // enough.
  MontarPedido({g.ConfigEnvelope().ConsNFSeRps, g.ConfigSchemas().ServicoConRps, false, g.ConfigAssinar().ConsNFSeRps,
                "Falha ao Assinar - Consultar NFSe por RPS: ", "Consultar NFSe por RPS",
                &TNFSeG::Gera_DadosMsgConsNFSeRPS, [this](TNFSeG& gerador) {
                  if (Provedor == proIssDSF || Provedor == proCTA || Provedor == proSiat)
                    gerador.Notas = RpsConsultaDSF();
                  gerador.NumeroRps = NumeroRps;
                  gerador.SerieRps = Serie;
                  gerador.TipoRps = Tipo;
                  gerador.CodMunicipioTOM = CodMunicipioTOM;
                }});
}

// The RPS asked for, as the DSF layout's query names it (one a request): the component's RPS of that
// number, else its first, by the provider's registration, its number and its service series (99, the
// layout's own, where no RPS is loaded or it has none).
std::string TNFSeConsultarNFSeRPS::RpsConsultaDSF() {
  // Starts from the first loaded RPS and stays null only when none is loaded. A matching number in
  // the loop replaces it, and if several match, the last one wins.
  const TNFSe* rps = FNotas.Count() > 0 ? &FNotas.Items(0).NFSe() : nullptr;
  for (int i = 0; i < FNotas.Count(); ++i)
    if (FNotas.Items(i).NFSe().IdentificacaoRps.Numero == NumeroRps) rps = &FNotas.Items(i).NFSe();
  // The number asked for goes out even when no loaded RPS has it. With RPS 5 and 7 loaded and
  // NumeroRps "9", the query names 9 but takes its series from RPS 5; with NumeroRps empty it
  // names 5.
  const std::string numero = !NumeroRps.empty() || !rps ? NumeroRps : rps->IdentificacaoRps.Numero;
  const std::string serie = rps && !rps->SeriePrestacao.empty() ? rps->SeriePrestacao : "99";
  dfe::TGerador ger;
  using dfeConversao::tcStr;
  ger.wGrupo("RPSConsulta");
  ger.wGrupo("RPS");
  ger.wCampo(tcStr, "", "InscricaoMunicipalPrestador", 1, 11, 1, FConfiguracoes.Geral().Emitente.InscMun);
  ger.wCampo(tcStr, "", "NumeroRPS", 1, 12, 1, numero);
  ger.wCampo(dfeConversao::tcInt, "", "SeriePrestacao", 1, 2, 1, serie);
  ger.wGrupo("/RPS");
  ger.wGrupo("/RPSConsulta");
  return ger.ArquivoFormatoXML;
}

bool TNFSeConsultarNFSeRPS::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.ConsNFSeRps);
  VerificarSemResposta();
  return IncorporarNotasRetornadas();
}

// ---------------------------------------------------------------------------------------------------

TNFSeCancelarNFSe::TNFSeCancelarNFSe(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas) : TNFSeWebService(AOwner, ANotas) {}
TNFSeCancelarNFSe::~TNFSeCancelarNFSe() = default;

// DataHora is reset with the rest because TratarResposta accepts a cancellation date above zero as
// proof of success.
void TNFSeCancelarNFSe::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeCancelamento;
  Layout = LayNfseCancelaNfse;
  ArqEnv = "ped-can";
  ArqResp = "can";
  DataHora = 0;
}

void TNFSeCancelarNFSe::DefinirServicoEAction() {
  Servico = "NFSeCancNfse";
  SoapAction = FConfiguracoes.Geral().ConfigSoapAction().Cancelar;
  TNFSeWebService::DefinirServicoEAction();
}

// São Paulo's cancellation is signed apart: the registration in 8 and the note number in 12 characters,
// zero-padded (a longer value keeps its first characters), single-byte, RSA with SHA-1 in Base64.
std::string TNFSeCancelarNFSe::AssinaturaCancelamentoSP(const TNFSeG& gerador) {
  // Trims first, then pads or cuts. A registration "1234567" becomes "01234567" and a note "85"
  // becomes "000000000085", so the signed text is always twenty characters long.
  auto campo = [](std::string_view valor, std::size_t tamanho) {
    std::string t(qv::text::Apara(valor));
    if (t.size() >= tamanho) return t.substr(0, tamanho);
    return std::string(tamanho - t.size(), '0') + t;
  };
  const std::string texto = qv::text::Utf8ParaWindows1252(campo(gerador.IM, 8) + campo(gerador.NumeroNFSe, 12));
  return FNFSe.SSL().CalcHash(texto, DFeUtil::dgstSHA1, TSSLHashOutput::outBase64, true);
}

// Prepares the cancellation in stages: tag names, the id for the signature, the provider's own
// note block in vNotas, the generator's fields, and finally wrapping and signing. The later stages
// read members that the earlier ones set, so the order matters.
void TNFSeCancelarNFSe::DefinirDadosMsg() {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  const TParamEnvelope& env = g.ConfigEnvelope().Cancelar;
  CopiarEnvelope(env, g.ConfigSchemas().ServicoCancelar);
  PrepararDadosMsg(env.IncluiEncodingCab);
  // The exceptions are not the same for the two names: proBetha gets the prefix on TagGrupo but
  // not on DocElemento.
  if (!TagGrupo.empty() && Provedor != proGINFES && Provedor != proDSFSJC) TagGrupo = Prefixo3 + TagGrupo;
  if (!DocElemento.empty() && Provedor != proGINFES && Provedor != proBetha && Provedor != proDSFSJC)
    DocElemento = Prefixo3 + DocElemento;
  const bool comNotas = FNotas.Count() > 0;
  if (comNotas) {
    // Done before the id is built, since many of the ids below end in the note number. A number
    // set by the caller is kept; only an empty one is taken from the first loaded note.
    if (NumeroNFSe.empty()) NumeroNFSe = FNotas.Items(0).NFSe().Numero;
    // For these two providers the first note's code replaces whatever the caller had set.
    if (Provedor == proIssDSF || Provedor == proSiat) CodigoVerificacao = FNotas.Items(0).NFSe().CodigoVerificacao;
  }
  // The id is an XML Id: the CNPJ goes in as its digits, whatever mask the configuration keeps.
  const std::string cnpj = qv::text::SoDigitos(g.Emitente.CNPJ);
  // Chooses the id that the signature refers to, empty for providers that use none.
  switch (Provedor) {
    case proISSNet: case proISSIntel: case proEquiplano: case proIssCuritiba: case proSP: case proNotaBlu:
    case proSMARAPD: case proIPM: case proGiap: case proSigIss: case proSmarAPDv23:
      URI.clear();
      break;
    case proRecife: case proRJ: case proFriburgo:
      URI = "Cancelamento_NF" + NumeroNFSe;
      break;
    case proPublica: case proDigifred: case proPronimv2:
      URI = "CANC" + NumeroNFSe;
      break;
    case proSaatri:
      URI = "Cancelamento_" + cnpj;
      break;
    case proGovDigital: case ProTecnos:
      URI = NumeroNFSe;
      break;
    case proCONAM:
      URI = "Sdt_cancelanfe";
      break;
    case proCenti:
      // This provider's id is the one stored in the note itself, so a note must be loaded; it
      // cannot be derived from the number alone.
      if (!comNotas) GerarException("ERRO: Nenhuma NFS-e carregada ao componente");
      URI = FNotas.Items(0).NFSe().InfID.ID;
      break;
    case proAdm:
      URI = NumeroLote;
      break;
    default:
      // With CNPJ 11.222.333/0001-81, registration 1234 and note 57 this gives
      // "Canc_11222333000181123457".
      URI = "Canc_" + cnpj + g.Emitente.InscMun + NumeroNFSe;
  }
  MontarTagIeTagF();
  // vNotas is a member: for providers without a block of their own it must reach the generator
  // empty, not with the notes of an earlier request.
  vNotas.clear();
  using dfeConversao::tcStr;
  // These layouts describe each note with data that only a loaded note holds, so a bare NumeroNFSe
  // is not enough.
  if (Provedor == proInfisc || Provedor == proInfiscv11 || Provedor == proGoverna || Provedor == proSigIss) {
    if (!comNotas) GerarException("ERRO: Nenhuma NFS-e carregada ao componente");
    dfe::TGerador ger;
    if (Provedor == proInfisc || Provedor == proInfiscv11) {
      // One pair of access key and reason for each loaded note. The reason carries the
      // cancellation code here, not the free text used in the other layouts.
      for (int i = 0; i < FNotas.Count(); ++i) {
        ger.wCampo(tcStr, "", "chvAcessoNFS-e", 1, 39, 1, FNotas.Items(i).NFSe().ChaveNFSe);
        ger.wCampo(tcStr, "", "motivo", 1, 39, 1, CodigoCancelamento);
      }
    } else if (Provedor == proGoverna) {
      for (int i = 0; i < FNotas.Count(); ++i) {
        const TNFSe& n = FNotas.Items(i).NFSe();
        ger.Prefixo = Prefixo4;
        ger.wGrupo("NotCan");
        ger.wGrupo("InfNotCan");
        ger.Prefixo = Prefixo3;
        ger.wCampo(tcStr, "", "NumNot", 1, 10, 1, qv::text::SoDigitos(n.Numero));
        ger.wCampo(tcStr, "", "CodVer", 1, 255, 1, n.CodigoVerificacao);
        ger.wCampo(tcStr, "", "DesMotCan", 1, 80, 1, MotivoCancelamento);
        // The groups use Prefixo4 and the fields Prefixo3. The prefix must be switched back before
        // closing, or the closing tags would not match the opening ones.
        ger.Prefixo = Prefixo4;
        ger.wGrupo("/InfNotCan");
        ger.wGrupo("/NotCan");
      }
    } else {
      // Only the first loaded note is cancelled in this layout. The provider's user and password
      // come from that note, not from the configuration.
      const TNFSe& n = FNotas.Items(0).NFSe();
      ger.Prefixo = Prefixo4;
      ger.wGrupo("CancelarNota");
      ger.wGrupo("DadosPrestador");
      ger.wCampo(dfeConversao::tcInt, "#01", "ccm", 1, 15, 0, n.Prestador.Usuario);
      ger.wCampo(tcStr, "#02", "cnpj", 11, 14, 1, qv::text::SoDigitos(n.Prestador.Cnpj));
      ger.wCampo(tcStr, "#03", "senha", 1, 10, 1, n.Prestador.Senha);
      ger.wGrupo("/DadosPrestador");
      ger.wGrupo("DescricaoCancelaNota");
      ger.wCampo(tcStr, "", "nota", 1, 10, 1, qv::text::SoDigitos(n.Numero));
      ger.wCampo(tcStr, "", "motivo", 1, 255, 1, MotivoCancelamento);
      ger.wCampo(tcStr, "", "email", 1, 80, 1, n.Tomador.Contato.Email);
      ger.wGrupo("/DescricaoCancelaNota");
      ger.wGrupo("/CancelarNota");
    }
    vNotas = ger.ArquivoFormatoXML;
  }
  if (Provedor == proIssDSF || Provedor == proCTA || Provedor == proSiat) {
    dfe::TGerador ger;
    // Shared by the two cases below, so that loaded notes and a note given only by number produce
    // the same element.
    auto nota = [&](const std::string& digitos, const std::string& codigo) {
      // The schema's note has no attribute: the signature's reference is the batch's.
      ger.wGrupo("Nota");
      ger.wCampo(tcStr, "", "InscricaoMunicipalPrestador", 1, 11, 1, g.Emitente.InscMun);
      ger.wCampo(tcStr, "#1", "NumeroNota", 1, 12, 1, digitos);
      ger.wCampo(tcStr, "", "CodigoVerificacao", 1, 255, 1, codigo);
      ger.wCampo(tcStr, "", "MotivoCancelamento", 1, 80, 1, MotivoCancelamento);
      ger.wGrupo("/Nota");
    };
    for (int i = 0; i < FNotas.Count(); ++i) {
      const TNFSe& n = FNotas.Items(i).NFSe();
      nota(qv::text::SoDigitos(n.Numero), n.CodigoVerificacao);
    }
    // With nothing loaded, a single element is written from the caller's number and code. The
    // number goes in as given, without the digit filter applied to loaded notes.
    if (!comNotas) nota(NumeroNFSe, CodigoVerificacao);
    vNotas = ger.ArquivoFormatoXML;
  }
  TNFSeG gerador;
  PrepararGeradorDadosMsg(gerador);
  gerador.CodMunicipio = g.CodigoMunicipio();
  gerador.NumeroNFSe = NumeroNFSe;
  gerador.CodigoCanc = CodigoCancelamento;
  gerador.MotivoCanc = MotivoCancelamento;
  gerador.SerieNFSe = SerieNFSe;
  gerador.NumeroRps = NumeroRps;
  gerador.SerieRps = SerieRps;
  gerador.ValorNota = Currency::FromDouble(ValorNFSe);
  // A loaded note takes precedence: its series, RPS and net value replace the values the caller
  // set, which were assigned just above as the fallback.
  if (comNotas) {
    const TNFSe& n = FNotas.Items(0).NFSe();
    gerador.SerieNFSe = n.SeriePrestacao;
    gerador.NumeroRps = n.IdentificacaoRps.Numero;
    gerador.SerieRps = n.IdentificacaoRps.Serie;
    gerador.ValorNota = n.ValoresNfse.ValorLiquidoNfse;
  }
  gerador.Transacao = FNotas.Transacao;
  gerador.Notas = vNotas;
  // The batch number kept with the notes wins; the member is used only when that one is empty.
  gerador.NumeroLote = FNotas.NumeroLote.empty() ? NumeroLote : FNotas.NumeroLote;
  if (Provedor == proEgoverneISS && comNotas)
    gerador.Transacao = pnfsConversao::SimNaoToStr(FNotas.Items(0).NFSe().Producao) == "2";
  gerador.ChaveAcessoPrefeitura = g.Emitente.WebChaveAcesso;
  gerador.CodVerificacaoRPS = CodigoVerificacao;
  // Must follow the assignment of NumeroNFSe, because the signed text is built from the
  // generator's fields, and precede the generation of the message that carries it.
  if (Provedor == proSP || Provedor == proNotaBlu) gerador.AssinaturaCan = AssinaturaCancelamentoSP(gerador);
  AjustarOpcoes(gerador.Gerador.Opcoes);
  const std::string mensagem = gerador.Gera_DadosMsgCancelarNFSe();
  DadosMsg = mensagem.empty() ? std::string() : TagI + mensagem + TagF;
  IDLote = gerador.IdLote();
  if (!DadosMsg.empty()) {
    PrepararAssinaturaLote(TagGrupo);
    // Called whether or not signing is configured; the setting travels as an argument, so the
    // result is assigned back in both cases.
    DadosMsg = FNotas.AssinarXML(DadosMsg, DocElemento, InfElemento, g.ConfigAssinar().Cancelar, xSignatureNode,
                                 xDSIGNSLote, xIdSignature);
    AjustarDeclaracaoDadosMsg(env.IncluiEncodingDados);
  }
  DadosEnvelope = env.Envelope;
  // For proIPM and proAdm an empty message or envelope is accepted; for the others it is reported
  // as a function the provider does not offer.
  if ((DadosMsg.empty() || DadosEnvelope.empty()) && Provedor != proIPM && Provedor != proAdm)
    GerarException("A funcionalidade [Cancelar NFSe] não foi disponibilizada pelo provedor: " + g.xProvedor());
}

// Reads the cancellation result. Provider messages go to Msg but do not by themselves turn the
// result into a failure.
bool TNFSeCancelarNFSe::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.Cancelar);
  VerificarSemResposta();
  FRetCancNFSe = std::make_unique<TretCancNFSe>();
  FRetCancNFSe->Leitor.Arquivo = RetWS;
  FRetCancNFSe->Provedor = Provedor;
  FRetCancNFSe->VersaoXML = VersaoXML;
  FRetCancNFSe->LerXml();
  const TInfCanc& inf = FRetCancNFSe->InfCanc;
  DataHora = inf.DataHora;
  Msg.clear();
  aMsg.clear();
  if (inf.MsgRetorno.empty()) {
    aMsg = "Método: " + Descricao() + kCRLF + "Número da NFSe: " + NumeroNFSe + kCRLF +
           "Data Hora: " + DataHoraTexto(DataHora) + kCRLF;
    // Here the provider's text is put in Msg although no error message came back, so a filled Msg
    // does not imply failure after this call.
    if (Provedor == proGiap) Msg = inf.MsgCanc;
  } else {
    for (const TMsgRetornoNFSe& m : inf.MsgRetorno) BlocoMensagem(m);
  }
  // Any one sign is enough: a cancellation date, the exact "S", or "true" in any letter case.
  return DataHora > 0 || inf.Sucesso == "S" || qv::text::Maiusculas(inf.Sucesso) == "TRUE";
}

// Besides what the base saves, keeps a copy beside the notes under the note's number, such as
// "57-can.xml". This copy depends on the Salvar setting; the base call does not.
void TNFSeCancelarNFSe::SalvarResposta() {
  TNFSeWebService::SalvarResposta();
  TArquivosConfNFSe& arq = FConfiguracoes.Arquivos();
  if (!arq.Salvar) return;
  std::string pasta = arq.GetPathNFSe();
  // The separator is added only when missing, and an empty folder stays empty: adding a slash
  // would turn it into the file system's root.
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  // The answer passes through Redigir with the list from Segredos() before it is written to disk.
  FNFSe.Gravar(NumeroNFSe + "-can.xml", nfse::common::Redigir(RetWS, Segredos()), pasta, true);
}

// ---------------------------------------------------------------------------------------------------

TNFSeConsultarNFSe::TNFSeConsultarNFSe(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas)
    : TNFSeConsultaPorProtocolo(AOwner, ANotas) {}

void TNFSeConsultarNFSe::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeConsulta;
  Layout = LayNfseConsultaNfse;
  ArqEnv = "con-nfse";
  ArqResp = "lista-nfse";
}

void TNFSeConsultarNFSe::DefinirServicoEAction() {
  Servico = "NFSeConsNfse";
  SoapAction = FConfiguracoes.Geral().ConfigSoapAction().ConsNFSe;
  TNFSeWebService::DefinirServicoEAction();
}

void TNFSeConsultarNFSe::DefinirDadosMsg() {
  const TGeralConfNFSe& g = FConfiguracoes.Geral();
  // The two CNPJ are reduced to digits, so a value typed with its mask can be used. The dates,
  // page and numbers go through as the caller set them.
  MontarPedido({g.ConfigEnvelope().ConsNFSe, g.ConfigSchemas().ServicoConNfse, false, g.ConfigAssinar().ConsNFSe,
                "Falha ao Assinar - Consultar NFSe: ", "Consultar NFSe", &TNFSeG::Gera_DadosMsgConsNFSe,
                [this](TNFSeG& gerador) {
                  gerador.DataInicial = DataInicial;
                  gerador.DataFinal = DataFinal;
                  gerador.NumeroNFSe = NumeroNFSe;
                  gerador.Pagina = Pagina;
                  gerador.CNPJTomador = qv::text::SoDigitos(CNPJTomador);
                  gerador.IMTomador = IMTomador;
                  gerador.NomeInter = NomeInter;
                  gerador.CNPJInter = qv::text::SoDigitos(CNPJInter);
                  gerador.IMInter = IMInter;
                  gerador.SerieNFSe = Serie;
                }});
}

bool TNFSeConsultarNFSe::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.ConsNFSe);
  VerificarSemResposta();
  return IncorporarNotasRetornadas();
}

// Joins the two ends of the period: 1 to 31 January 2024 gives "2024010120240131".
std::string TNFSeConsultarNFSe::GerarPrefixoArquivo() {
  return dfe::FormatDateTime("yyyymmdd", DataInicial) + dfe::FormatDateTime("yyyymmdd", DataFinal);
}

// ---------------------------------------------------------------------------------------------------

TNFSeSubstituirNFSe::TNFSeSubstituirNFSe(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas) : TNFSeWebService(AOwner, ANotas) {}

void TNFSeSubstituirNFSe::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeSubstituicao;
  Layout = LayNfseSubstituiNfse;
  ArqEnv = "ped-sub";
  ArqResp = "sub";
}

void TNFSeSubstituirNFSe::DefinirServicoEAction() {
  Servico = "NFSeSubNfse";
  SoapAction = FConfiguracoes.Geral().ConfigSoapAction().Substituir;
  TNFSeWebService::DefinirServicoEAction();
}

// Builds the request in two layers. A cancellation order is generated and signed first; its Pedido
// element is then lifted out and placed, followed by the replacement RPS, inside the substitution
// envelope.
void TNFSeSubstituirNFSe::DefinirDadosMsg() {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  const TParamEnvelope& env = g.ConfigEnvelope().Substituir;
  // The base comes from the cancellation settings, because the inner order is a cancellation. The
  // header, data and group of the substitution are laid over it right after, so these assignments
  // cannot move above this call.
  CopiarEnvelope(g.ConfigEnvelope().Cancelar, g.ConfigSchemas().ServicoSubstituir);
  FCabecalhoStr = env.CabecalhoStr;
  FDadosStr = env.DadosStr;
  TagGrupo = env.TagGrupo;
  const std::string& id = g.ConfigGeral().Identificador;
  // With the identifier "Id" and note 57 the attribute is Id="sub57", or Id="57" for ProTecnos.
  // Without a configured identifier no attribute is written.
  const std::string atributo =
      id.empty() ? std::string() : " " + id + "=\"" + (Provedor == ProTecnos ? "" : "sub") + NumeroNFSe + "\"";
  PrepararDadosMsg(env.IncluiEncodingCab);
  if (!TagGrupo.empty()) TagGrupo = Prefixo3 + TagGrupo;
  if (!DocElemento.empty()) DocElemento = Prefixo3 + DocElemento;
  // Emptied because vNotas is a member and could still hold the RPS of an earlier request.
  vNotas.clear();
  for (int i = 0; i < FNotas.Count(); ++i) {
    NotaFiscal& n = FNotas.Items(i);
    if (g.ConfigAssinar().RPS || g.ConfigAssinar().SubstituirRps)
      IncluirRpsAssinado(n.XMLAssinado());
    else
      IncluirRps(n.XMLOriginal());
  }
  // These ids differ from the plain cancellation's: the default here carries only the note number,
  // without CNPJ or registration.
  switch (Provedor) {
    case proISSNet: case proISSIntel:
      URI.clear();
      URIRef = "http://www.w3.org/TR/2000/REC-xhtml1-20000126/";
      break;
    case proEquiplano: case proPublica:
      URI.clear();
      break;
    case proDigifred:
      URI = "CANC" + NumeroNFSe;
      break;
    case proSaatri:
      URI = "Cancelamento_" + qv::text::SoDigitos(g.Emitente.CNPJ);
      break;
    case ProTecnos:
      URI = NumeroNFSe;
      break;
    default:
      URI = "Canc_" + NumeroNFSe;
  }
  MontarTagIeTagF();
  // Stops before anything is generated or signed for providers whose substitution is not
  // implemented.
  if (Provedor == proIssDSF || Provedor == proSiat)
    GerarException("TNFSeSubstituirNFSe, não implementado para o provedor " + g.xProvedor());
  TNFSeG gerador;
  PrepararGeradorDadosMsg(gerador);
  gerador.NumeroNFSe = NumeroNFSe;
  gerador.CodigoCanc = CodigoCancelamento;
  gerador.MotivoCanc = MotivoCancelamento;
  gerador.NumeroRps = NumeroRps;
  gerador.QtdeNotas = FNotas.Count();
  gerador.Notas = vNotas;
  gerador.NumeroLote = FNotas.NumeroLote;
  gerador.Transacao = FNotas.Transacao;
  AjustarOpcoes(gerador.Gerador.Opcoes);
  DadosMsg = gerador.Gera_DadosMsgSubstituirNFSe();
  if (Provedor == proSystemPro && !DadosMsg.empty()) DadosMsg = TagI + DadosMsg + TagF;
  IDLote = gerador.IdLote();
  // The order is signed on its own before being taken apart, under the cancellation setting, since
  // it is a cancellation.
  if (g.ConfigAssinar().Cancelar && !DadosMsg.empty())
    AssinarXML(DadosMsg, DocElemento, InfElemento, "Falha ao Assinar - Cancelar: ");
  if (!DadosMsg.empty()) {
    // Only the Pedido element is wanted; the wrapper generated around it would have no place in
    // the new envelope.
    const std::string pedido =
        elementoxml::ComTags(DadosMsg, Prefixo3 + "Pedido", "O pedido de substituição").value_or("");
    DadosMsg = "<" + Prefixo3 + "SubstituirNfseEnvio" + (Provedor == proDSFv2 ? std::string() : NameSpaceDad) + "><" +
               Prefixo3 + "SubstituicaoNfse" + atributo + ">" + pedido + vNotas + TagF;
    // Each RPS signed where it now stands, as in a batch: the municipality checks it there.
    if (g.ConfigAssinar().RPS || g.ConfigAssinar().SubstituirRps) DadosMsg = FNotas.AssinarRpsNoLote(DadosMsg);
    // The outer signature comes after the RPS signatures: its digest covers the RPS, so changing
    // them afterwards would invalidate it. Two providers are signed here whatever the setting
    // says.
    if (Provedor == proWebISSv2 || Provedor == proDeISS || g.ConfigAssinar().Substituir)
      AssinarXML(DadosMsg, "SubstituirNfseEnvio", "SubstituicaoNfse", "Falha ao Assinar - SubstituirNfseEnvio: ");
    // Validated with the signatures already in place, so the schema sees the message in its final
    // structure.
    if (g.ConfigSchemas().Validar)
      FNotas.ValidarLote(DadosMsg, FConfiguracoes.Arquivos().PathSchemas() + "/" + xsdServico);
    AjustarDeclaracaoDadosMsg(env.IncluiEncodingDados);
  }
  DadosEnvelope = env.Envelope;
  if (DadosMsg.empty() || DadosEnvelope.empty())
    GerarException("A funcionalidade [Substituir NFSe] não foi disponibilizada pelo provedor: " + g.xProvedor());
}

bool TNFSeSubstituirNFSe::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.Substituir);
  VerificarSemResposta();
  return IncorporarNotasRetornadas();
}

// ---------------------------------------------------------------------------------------------------

TNFSeSessao::TNFSeSessao(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas, bool abrir)
    : TNFSeConsultaPorProtocolo(AOwner, ANotas), FAbrir(abrir) {}

// One class serves both ends of a session, and FAbrir, fixed at construction, picks every name
// here.
void TNFSeSessao::Clear() {
  TNFSeWebService::Clear();
  Status = FAbrir ? stNFSeAbrirSessao : stNFSeFecharSessao;
  Layout = FAbrir ? LayNfseAbrirSessao : LayNfseFecharSessao;
  ArqEnv = FAbrir ? "abr-ses" : "fec-ses";
  ArqResp = FAbrir ? "sesA" : "sesF";
  // Only opening discards the hash. Closing needs it, because it sends the hash to say which
  // session to end.
  if (FAbrir) HashIdent.clear();
}

void TNFSeSessao::DefinirServicoEAction() {
  const TConfigSoapAction& a = FConfiguracoes.Geral().ConfigSoapAction();
  Servico = FAbrir ? "NFSeAbrirSessao" : "NFSeFecharSessao";
  SoapAction = FAbrir ? a.AbrirSessao : a.FecharSessao;
  TNFSeWebService::DefinirServicoEAction();
}

void TNFSeSessao::DefinirDadosMsg() {
  const TGeralConfNFSe& g = FConfiguracoes.Geral();
  MontarPedido({FAbrir ? g.ConfigEnvelope().AbrirSessao : g.ConfigEnvelope().FecharSessao,
                FAbrir ? g.ConfigSchemas().ServicoAbrirSessao : g.ConfigSchemas().ServicoFecharSessao, false,
                FAbrir ? g.ConfigAssinar().AbrirSessao : g.ConfigAssinar().FecharSessao,
                FAbrir ? "Falha ao Assinar - Abrir Sessão: " : "Falha ao Assinar - Fechar Sessão: ",
                FAbrir ? "Abrir Sessão" : "Fechar Sessão",
                FAbrir ? &TNFSeG::Gera_DadosMsgAbrirSessao : &TNFSeG::Gera_DadosMsgFecharSessao,
                [this](TNFSeG& gerador) { gerador.HashIdent = HashIdent; }});
}

// Sessions exist only for proEL; any other provider is refused before a request is built or sent.
bool TNFSeSessao::Executar() {
  const TGeralConfNFSe& g = FConfiguracoes.Geral();
  if (g.Provedor() != proEL)
    GerarException(std::string("A funcionalidade [") + (FAbrir ? "Abrir Sessão" : "Fechar Sessão") +
                   "] não foi disponibilizada pelo provedor: " + g.xProvedor());
  return TNFSeConsultaPorProtocolo::Executar();
}

bool TNFSeSessao::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  if (!FAbrir) {
    // The closing's answer says nothing the batch needs.
    RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.FecharSessao);
    // The reply is kept in RetWS but never parsed, so a close that got an answer counts as done
    // whatever it says.
    return true;
  }
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.AbrirSessao);
  TretAbrirSessao sessao;
  sessao.Leitor.Arquivo = RetWS;
  sessao.Provedor = Provedor;
  sessao.LerXml();
  // The session hash is the purpose of the opening: it is kept in the member from which the
  // request builder reads it. The verdict still depends only on the messages.
  HashIdent = sessao.HashIdent;
  for (const TMsgRetornoNFSe& m : sessao.MsgRetorno) BlocoMensagem(m);
  return Msg.empty();
}

// ---------------------------------------------------------------------------------------------------

TNFSeGerarNFSe::TNFSeGerarNFSe(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas) : TNFSeWebService(AOwner, ANotas) {}

void TNFSeGerarNFSe::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeRecepcao;
  Layout = LayNfseGerar;
  Protocolo.clear();
  ArqEnv = "ger-nfse";
  ArqResp = "lista-nfse";
}

void TNFSeGerarNFSe::DefinirServicoEAction() {
  Servico = "NFSeGerarNFSe";
  SoapAction = FConfiguracoes.Geral().ConfigSoapAction().Gerar;
  TNFSeWebService::DefinirServicoEAction();
}

// Checks the number of RPS, builds the message from them, signs them and the whole, and validates.
// All checks on the number come before any member is changed.
void TNFSeGerarNFSe::DefinirDadosMsg() {
  TGeralConfNFSe& g = FConfiguracoes.Geral();
  const int n = FNotas.Count();
  if (n == 0) GerarException("ERRO: Nenhum RPS adicionado ao componente");
  // The component lets WebISS v2 through with three RPS as well: the service takes what it lets through.
  const int maximo =
      Provedor == proWebISS || Provedor == proWebISSv2 || Provedor == proBHISS || Provedor == proTiplanv2 ? 3 : 1;
  // With four RPS on proWebISS, or two on a provider limited to one, the request stops here with
  // both numbers in the message.
  if (n > maximo)
    GerarException("ERRO: Conjunto de RPS transmitidos (máximo de " + std::to_string(maximo) +
                   " RPS) excedido. Quantidade atual: " + std::to_string(n));
  const TParamEnvelope& env = g.ConfigEnvelope().Gerar;
  CopiarEnvelope(env, g.ConfigSchemas().ServicoGerar);
  PrepararDadosMsg(env.IncluiEncodingCab);
  if (!TagGrupo.empty()) TagGrupo = Prefixo3 + TagGrupo;
  // proEgoverneISS keeps its element name without the prefix, although TagGrupo is prefixed for it
  // as well.
  if (!TagElemento.empty() && Provedor != proEgoverneISS) TagElemento = Prefixo3 + TagElemento;
  // Decided once and used twice: for which XML of each RPS enters the message and for whether the
  // RPS are signed again inside it.
  const bool assinados = g.ConfigAssinar().RPS || g.ConfigAssinar().RpsGerar;
  vNotas.clear();
  for (int i = 0; i < n; ++i) {
    NotaFiscal& nota = FNotas.Items(i);
    if (assinados)
      IncluirRpsAssinado(nota.XMLAssinado());
    else
      IncluirRps(nota.XMLOriginal());
  }
  if (Provedor == proiiBrasilv2)
    GerarException("TNFSeGerarNFSe, não implementado para o provedor " + g.xProvedor());
  MontarTagIeTagF();
  TNFSeG gerador;
  PrepararGeradorDadosMsg(gerador);
  gerador.NumeroRps = NumeroRps;
  gerador.NumeroLote = NumeroLote;
  gerador.QtdeNotas = n;
  gerador.Notas = vNotas;
  AjustarOpcoes(gerador.Gerador.Opcoes);
  const std::string mensagem = gerador.Gera_DadosMsgGerarNFSe();
  DadosMsg = mensagem.empty() ? std::string() : TagI + mensagem + TagF;
  IDLote = gerador.IdLote();
  DadosEnvelope = env.Envelope;
  // This provider has separate operations for the test environment, so both the action and the
  // envelope are renamed. They must be fresh from the configuration: a second pass would turn
  // GerarNfseHomologacao into GerarNfseHomologacaoHomologacao.
  if (Provedor == proCenti && FConfiguracoes.WebServices().Ambiente == dfeConversao::taHomologacao) {
    qv::text::TrocaTodos(SoapAction, "GerarNfse", "GerarNfseHomologacao");
    qv::text::TrocaTodos(DadosEnvelope, "GerarNfse", "GerarNfseHomologacao");
  }
  if (!DadosMsg.empty() && !DadosEnvelope.empty()) {
    // The RPS are signed where they stand first and the whole message afterwards, because the
    // outer digest would cover them.
    if (assinados) DadosMsg = FNotas.AssinarRpsNoLote(DadosMsg);
    PrepararAssinaturaLote(TagGrupo);
    // From here TagGrupo is no longer a plain element name. Between "</" and ">" it spells two
    // closing tags in a row, the one of Rps and the one of the envelope, so PrepararAssinaturaLote
    // has to receive it before this change.
    if (Provedor == proPublica || Provedor == proBethav2) TagGrupo = Prefixo3 + "Rps></GerarNfseEnvio";
    if (Provedor == proSigep) TagGrupo = Prefixo3 + "Rps></" + Prefixo3 + "GerarNfseEnvio";
    DadosMsg = FNotas.AssinarLote(DadosMsg, TagGrupo, TagElemento, g.ConfigAssinar().LoteGerar, xSignatureNode,
                                  xDSIGNSLote, xIdSignature);
    if (g.ConfigSchemas().Validar)
      FNotas.ValidarLote(DadosMsg, FConfiguracoes.Arquivos().PathSchemas() + "/" + xsdServico);
  } else if (Provedor != proIPM) {
    GerarException("A funcionalidade [Gerar NFSe] não foi disponibilizada pelo provedor: " + g.xProvedor());
  }
  AjustarDeclaracaoDadosMsg(env.IncluiEncodingDados);
}

bool TNFSeGerarNFSe::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.Gerar);
  VerificarSemResposta();
  return IncorporarNotasRetornadas();
}

// ---------------------------------------------------------------------------------------------------

TNFSeConsultarURL::TNFSeConsultarURL(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas)
    : TNFSeConsultaPorProtocolo(AOwner, ANotas) {}
TNFSeConsultarURL::~TNFSeConsultarURL() = default;

void TNFSeConsultarURL::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeConsulta;
  Layout = LayNfseConsultaURL;
  ArqEnv = "cons-url-nfse";
  ArqResp = "url";
}

void TNFSeConsultarURL::DefinirServicoEAction() {
  Servico = "NFSeConsURL";
  SoapAction = FConfiguracoes.Geral().ConfigSoapAction().ConsURL;
  TNFSeWebService::DefinirServicoEAction();
}

void TNFSeConsultarURL::DefinirDadosMsg() {
  const TGeralConfNFSe& g = FConfiguracoes.Geral();
  // DocElemento is prefixed for this query, as in the batch situation query, and the hook adds the
  // note number and the municipal tax code.
  MontarPedido({g.ConfigEnvelope().ConsURL, g.ConfigSchemas().ServicoConURL, true, g.ConfigAssinar().ConsURL,
                "Falha ao Assinar - Consultar URL: ", "Consultar URL", &TNFSeG::Gera_DadosMsgConsURLNFSe,
                [this](TNFSeG& gerador) {
                  gerador.NumeroNFSe = NumeroNFSe;
                  gerador.CodigoTribMun = CodigoTribMun;
                }});
}

bool TNFSeConsultarURL::TratarResposta() {
  const TConfigGrupoMsgRet& grupos = FConfiguracoes.Geral().ConfigGrupoMsgRet();
  Msg.clear();
  aMsg.clear();
  RetWS = ExtrairRespostaSoap(grupos.GrupoMsg, grupos.ConsURL);
  VerificarSemResposta();
  FRetURL = std::make_unique<TretURL>();
  FRetURL->Leitor.Arquivo = RetWS;
  FRetURL->Provedor = Provedor;
  FRetURL->LerXml();
  // Success is the presence of an address; provider messages are not examined here, and FRetURL
  // keeps the parsed answer.
  return !FRetURL->URL.empty();
}

// ---------------------------------------------------------------------------------------------------

TNFSeEnvioWebService::TNFSeEnvioWebService(TMotorNFSeClassico& AOwner, TNotasFiscais& ANotas)
    : TNFSeWebService(AOwner, ANotas) {}

void TNFSeEnvioWebService::Clear() {
  TNFSeWebService::Clear();
  Status = stNFSeEnvioWebService;
  ArqEnv.clear();
  ArqResp.clear();
}

// The caller's action serves as service name too, which is why the error text of GerarMsgErro
// shows it.
void TNFSeEnvioWebService::DefinirServicoEAction() {
  SoapAction = SoapActionEnvio;
  Servico = SoapActionEnvio;
  TNFSeWebService::DefinirServicoEAction();
}

// Sends the caller's XML as it is: no generator, signature or schema check takes part. Only the
// version is looked up in it.
void TNFSeEnvioWebService::DefinirDadosMsg() {
  const TConfigXML& x = FConfiguracoes.Geral().ConfigXML();
  FCabecalhoStr = x.CabecalhoStr;
  FDadosStr = x.DadosStr;
  TLeitor leitor;
  leitor.Arquivo = XMLEnvio;
  // The whole XML is given as the group as well, so the attribute search covers all of it instead
  // of one extracted element.
  leitor.Grupo = XMLEnvio;
  FVersao = leitor.rAtributo("versao=").AsString();
  DadosMsg = XMLEnvio;
}

void TNFSeEnvioWebService::DefinirEnvelopeSoap() {
  // No template of its own: the message goes in the body of the provider's SOAP version, unchanged.
  const bool soap12 = FConfiguracoes.Geral().ConfigGeral().VersaoSoap == "1.2";
  const std::string p = soap12 ? "soap12" : "soap";
  const std::string ns =
      soap12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/";
  std::string dados = DadosMsg;
  // An XML declaration is allowed only at the start of a document, not inside a Body. In <?xml
  // version="1.0"?><a/> the "?>" is at index 19, so 21 characters go and <a/> remains. If the
  // declaration is never closed, nothing is removed.
  if (dados.starts_with("<?xml")) dados.erase(0, dados.find("?>") == std::string::npos ? 0 : dados.find("?>") + 2);
  // The same prefix variable opens and closes the elements and declares the namespace, so the SOAP
  // version can change without leaving mismatched tags.
  EnvelopeSoap = "<" + p + ":Envelope xmlns:" + p + "=\"" + ns + "\"><" + p + ":Body>" + dados + "</" + p +
                 ":Body></" + p + ":Envelope>";
}

// Keeps the content of the Body in RetWS, or an empty string when the reply is blank or has none.
// The result is true in all these cases, so a caller has to look at RetWS to tell them apart.
bool TNFSeEnvioWebService::TratarResposta() {
  RetWS = qv::text::Apara(RetornoWS).empty() ? std::string()
                                               : elementoxml::Conteudo(RetornoWS, "soap:Body").value_or("");
  return true;
}

// The exception's own text is left out: whatever went wrong, the message names the service and
// reports it as unavailable.
std::string TNFSeEnvioWebService::GerarMsgErro(const std::exception&) {
  return "WebService: " + Servico + kCRLF + "- Inativo ou Inoperante tente novamente.";
}

}  // namespace nfse::classic
