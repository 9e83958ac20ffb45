/*
 * Turns the issuer's batches, queries, cancellations and substitutions into ABRASF version 2 XML
 * and reads the replies back into response objects and stored notes. A Montar step checks the
 * input and fills the parameters, an Embrulhar step places them in the final message in
 * ArquivoEnvio, and a Ler step parses ArquivoRetorno. The readers share LerRetorno, which loads
 * the reply, gathers its messages and settles Sucesso from the error list, so a step reports
 * failure by adding an error. Returned notes are kept in the component's note list and saved to
 * file, while the defaults set at the start decide prefixes, optional elements and date formats.
 */
#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "nfse/provider/core/NotasFiscais.h"

#include "platform/text/Texto.h"

#include <exception>

namespace nfse::provider {

namespace {

using No = dfe::TXmlNode;
using enum XmlBase::TTipoCampo;

using abrasf::Filho;

using abrasf::TextoDe;

}  // namespace

// Sets the family's defaults, and a derived unit that overrides this should call it first and then
// change what differs. The header is built near the end, after the version texts and namespace are
// in place, and nothing in this method rebuilds it if those change later.
void TNFSeProviderABRASFv2::DefinirPadroes() {
  // The base defaults come first because the assignments below replace some of them; called last,
  // it could undo these values.
  TNFSeXProvider::DefinirPadroes();
  // These formats steer only some of the date reads: receipt, cancellation, and the emission date
  // in the batch, by-RPS and substitution readers. The emission reply and the list queries pass
  // tcDatHor directly for a note's date, so changing FpFormatoDataEmissao does not reach them.
  FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = tcDatHor;
  auto& g = GetConfigGeral();
  g.Layout = loABRASF;
  g.ModoEnvio = meLoteSincrono;
  g.ConsultaPorFaixa = true;
  // With this off, a range whose two ends are the same text is sent with its initial number alone;
  // see MontarPedidoConsultaNFSePorFaixa.
  g.ConsultaPorFaixaPreencherNumNfseFinal = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps =
      s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.CancelarNfse =
          s.SubstituirNfse = true;
  AplicarNameSpaceMensagens(NameSpaceAbrasfV2());
  auto& ws = GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.00";
  ws.AtribVerLote = "versao";
  auto& m = GetConfigMsgDados();
  m.XmlRps.InfElemento = "InfDeclaracaoPrestacaoServico";
  m.XmlRps.DocElemento = "Rps";
  m.DadosCabecalho = MontarCabecalho();
  m.GerarNSLoteRps = false;
}

// ---- Messages ------------------------------------------------------------------------------------------

bool TNFSeProviderABRASFv2::CodigoEhAlerta(const std::string& Codigo, const std::string& Mensagem) {
  // The mark is searched anywhere in the code, so "L000" and "AL0001" both make an alert, while
  // "E160" does not.
  return !Mensagem.empty() && Codigo.find("L000") != std::string::npos;
}

// Exact complement of CodigoEhAlerta for a non-empty message. A unit that overrides one should
// override the other too: a message that neither accepts is dropped, and one that both accept is
// filed as an alert, since that test runs first.
bool TNFSeProviderABRASFv2::CodigoEhErro(const std::string& Codigo, const std::string& Mensagem) {
  return !Mensagem.empty() && Codigo.find("L000") == std::string::npos;
}

// Files each message of one list under Alertas or Erros. The choice matters beyond display,
// because LerRetorno derives Sucesso from Erros alone: a reply carrying only alerts still counts
// as a success.
void TNFSeProviderABRASFv2::LerListaDeMensagens(No* Lista, TNFSeWebserviceResponse& Response,
                                                    const std::string& AMessageTag, bool SempreAlerta) {
  auto mensagens = Lista->Childrens().FindAllAnyNs(AMessageTag);
  // With no child of the message tag, the node itself is taken as the message. This serves the
  // lone MensagemRetorno that ColetarMensagens may pass, whose Codigo and Mensagem sit directly
  // under it.
  if (mensagens.empty()) mensagens.push_back(Lista);
  for (No* m : mensagens) {
    const std::string codigo = TextoDe(m, "Codigo");
    const std::string texto = TextoDe(m, "Mensagem");
    // An empty text adds nothing, which also covers an empty list element that the step above took
    // for a message.
    if (texto.empty()) continue;
    TNFSeEventoCollectionItem* item = nullptr;
    // SempreAlerta wins over the code, so a message of the alert list never becomes an error,
    // whatever its code says.
    if (SempreAlerta || CodigoEhAlerta(codigo, texto)) item = &Response.Alertas.New();
    else if (CodigoEhErro(codigo, texto)) item = &Response.Erros.New();
    // Reached without an item only when overridden classifiers both refuse the message, since the
    // ones here split every non-empty text between them.
    if (!item) continue;
    item->Codigo = codigo;
    item->Descricao = texto;
    item->Correcao = TextoDe(m, "Correcao");
  }
}

// Looks in three independent places, and one reply may fill more than one of them. Only direct
// children of Raiz are asked for, so readers call it on the root through LerRetorno and again on
// an inner element, such as ListaNfse, that may carry its own messages.
void TNFSeProviderABRASFv2::ColetarMensagens(No* Raiz, TNFSeWebserviceResponse& Response,
                                                 const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  No* lista = Raiz->Childrens().FindAnyNs(AListTag);
  // The lone message is a fallback: when the named list exists, a MensagemRetorno beside it is not
  // read.
  if (!lista) lista = Filho(Raiz, "MensagemRetorno");
  if (lista) LerListaDeMensagens(lista, Response, AMessageTag, false);
  if (No* lote = Filho(Raiz, "ListaMensagemRetornoLote")) LerListaDeMensagens(lote, Response, AMessageTag, false);
  if (No* alertas = Filho(Raiz, "ListaMensagemAlertaRetorno")) LerListaDeMensagens(alertas, Response, AMessageTag, true);
}

// ---- Emission ------------------------------------------------------------------------------------------

std::string TNFSeProviderABRASFv2::MontarIdentificacaoEmitente(const std::string& T) {
  const auto& e = Configuracoes().Geral().Emitente;
  return "<" + T + "CpfCnpj>" + MontarTagCpfCnpj(e.CNPJ, T) + "</" + T + "CpfCnpj>" +
         MontarTagInscricaoMunicipal(e.InscMun, T);
}

void TNFSeProviderABRASFv2::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  if (VerificarLoteDeRps(Response)) MontarLoteDeRps(Response);
}

// NameSpace follows the tag name with no separator, so it must be empty or begin with its own
// space, as in " xmlns=...". Corpo is inserted unchanged and has to be finished markup.
std::string TNFSeProviderABRASFv2::NoElementoDeEnvio(const TNFSeParamsResponse& p, const std::string& Corpo) {
  return "<" + p.Prefixo + p.TagEnvio + p.NameSpace + ">" + Corpo + "</" + p.Prefixo + p.TagEnvio + ">";
}

// Builds the emission message in one of two shapes. The two batch modes and the test mode get a
// LoteRps with number, issuer, quantity and list; in any other mode the RPS markup in p.Xml goes
// straight under the root. The id and version attributes are written on LoteRps, so they have no
// effect in the second shape.
void TNFSeProviderABRASFv2::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  const auto m = Response.ModoEnvio;
  if (m != meLoteAssincrono && m != meLoteSincrono && m != meTeste) {
    Response.ArquivoEnvio = NoElementoDeEnvio(p, p.Xml);
    return;
  }
  const std::string identificacao = MontarIdentificacaoEmitente(T);
  // A unit's flag decides whether the issuer's elements are grouped under Prestador or stand
  // directly in LoteRps; their content is the same.
  const std::string prestador = GetConfigMsgDados().GerarPrestadorLoteRps
                                    ? "<" + T + "Prestador>" + identificacao + "</" + T + "Prestador>"
                                    : identificacao;
  // The quantity comes from the component's note list, not from p.Xml, so the two must describe
  // the same notes: with three notes loaded it says 3 whatever the markup holds.
  const auto quantidade = std::to_string(Componente().NotasFiscais().Count());
  Response.ArquivoEnvio = NoElementoDeEnvio(
      p, "<" + P + "LoteRps" + p.NameSpace2 + p.IdAttr + p.Versao + ">" + "<" + T + "NumeroLote>" +
             Response.NumeroLote + "</" + T + "NumeroLote>" + prestador + "<" + T + "QuantidadeRps>" + quantidade +
             "</" + T + "QuantidadeRps>" + "<" + T + "ListaRps>" + p.Xml + "</" + T + "ListaRps></" + P + "LoteRps>");
}

// Stores the notes of an emission reply one by one and stops at the first that cannot be read. By
// then the messages inside ListaNfse are collected, so the reasons the service gives there are
// kept beside X203 when no note came.
bool TNFSeProviderABRASFv2::LerNotasRetornadas(No* R, TNFSeEmiteResponse& Response) {
  No* lista = Filho(R, "ListaNfse");
  if (!lista) {
    AdicionarErro(Response, "X202");
    return false;
  }
  ColetarMensagens(lista, Response, "ListaMensagemRetorno", "MensagemRetorno");
  const auto comps = lista->Childrens().FindAllAnyNs("CompNfse");
  if (comps.empty()) {
    AdicionarErro(Response, "X203");
    return false;
  }
  for (No* c : comps) {
    No* nfse = Filho(c, "Nfse");
    if (!nfse) return false;
    // A note without its information cannot be matched or stored; the notes stored before it stay.
    if (!Filho(nfse, "InfNfse")) {
      AdicionarErro(Response, "X999", "Nfse sem o elemento InfNfse");
      return false;
    }
    if (!LerNotaRetornada(nfse, c, Response, Response.CodigoVerificacao, tcDatHor)) return false;
    // LerNotaRetornada has just added a summary, so the last index is valid. The note's emission
    // date replaces the receipt date that LerRespostaEmite put in Data, and with several notes the
    // last one read prevails.
    Response.Data = Response.Resumos[Response.Resumos.Count() - 1].Data;
  }
  return true;
}

// Runs a reader inside a fixed order: load, collect the messages under the root, then call Ler. An
// exception from loading or from Ler becomes an X999 error instead of leaving the method, and
// whatever was filled before it stays in Response. Inside a Ler, "return AdicionarErro(...)"
// records the error and ends the reading at once; Sucesso is computed after that, so no reader
// needs to set it.
template <class F>
void TNFSeProviderABRASFv2::LerRetorno(TNFSeWebserviceResponse& Response, F&& Ler) {
  if (Response.ArquivoRetorno.empty()) {
    AdicionarErro(Response, "X201");
  } else {
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      // The service's own messages enter before Ler runs, so for a refused request they precede
      // errors such as X202 that Ler adds when the expected element is absent.
      ColetarMensagens(doc.Root(), Response, "ListaMensagemRetorno", "MensagemRetorno");
      Ler(doc.Root());
    } catch (const std::exception& e) {
      AdicionarErro(Response, "X999", e.what());
    }
  }
  // An error of any step, the early stops included, is no success.
  Response.Sucesso = Response.Erros.Count() == 0;
}

// The date and protocol are read in every mode, but notes are looked for only in the synchronous
// batch and unitary modes. For an asynchronous batch or a test, a reply without ListaNfse is
// therefore no error; an asynchronous batch's notes can be fetched later with the protocol through
// the batch query.
void TNFSeProviderABRASFv2::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerRetorno(Response, [&](No* R) {
    Response.Data =
        dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(R, "DataRecebimento"), FpFormatoDataRecebimento));
    Response.Protocolo = TextoDe(R, "Protocolo");
    if (Response.ModoEnvio == meLoteSincrono || Response.ModoEnvio == meUnitario) LerNotasRetornadas(R, Response);
  });
}

// ---- Queries -------------------------------------------------------------------------------------------

namespace {

// The content is inserted as it is, which is what lets calls nest to build groups; the name must
// include its prefix.
std::string Elemento(const std::string& nome, const std::string& conteudo) {
  return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

std::string Digitos(const std::string& s) { return qv::text::SoDigitos(s); }

}  // namespace

// Fills just the root name, prefixes and root namespace. The id, version, second namespace and
// inner XML are left for the caller, and those not set add nothing when the message is joined.
TNFSeParamsResponse TNFSeProviderABRASFv2::ParametrosDe(const TDocElement& Mensagem) const {
  const Espacos e = EspacosDe(Mensagem, Mensagem);
  TNFSeParamsResponse p;
  p.TagEnvio = Mensagem.DocElemento;
  p.Prefixo = e.P1;
  p.Prefixo2 = e.P2;
  p.NameSpace = e.NS;
  return p;
}

// The protocol is the key of this query, so without it the method stops before ArquivoEnvio is
// written.
void TNFSeProviderABRASFv2::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.Protocolo.empty()) {
    AdicionarErro(Response, "X101");
    return;
  }
  const auto& m = GetConfigMsgDados();
  TNFSeParamsResponse p = ParametrosDe(m.ConsultarLote);
  EmbrulharPedidoConsultaLoteRps(Response, p);
}

void TNFSeProviderABRASFv2::EmbrulharPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                                               const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  std::string corpo = Elemento(P + "Prestador", MontarIdentificacaoEmitente(p.Prefixo2)) +
                      Elemento(P + "Protocolo", Response.Protocolo);
  // Only units that ask for the batch number get it. It is not checked here, so an empty
  // NumeroLote would be sent as an empty element.
  if (GetConfigMsgDados().UsarNumLoteConsLote) corpo += Elemento(P + "NumeroLote", Response.NumeroLote);
  Response.ArquivoEnvio = NoElementoDeEnvio(p, corpo);
}

// Must run once for each CompNfse before its note is stored. The fields belong to Response and not
// to a summary, so after a reply with several notes they describe the last one examined.
void TNFSeProviderABRASFv2::LerMarcas(No* C, TNFSeWebserviceResponse& Response) {
  Response.DataCanc = 0;
  Response.DescSituacao.clear();
  Response.NumNotaSubstituidora.clear();
  if (No* canc = Filho(C, "NfseCancelamento")) {
    No* conf = Filho(canc, "Confirmacao");
    if (!conf) conf = Filho(canc, "ConfirmacaoCancelamento");
    Response.DataCanc = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(conf, "DataHora"), FpFormatoDataHora));
    // The text depends on a valid date, not on the block being there: a confirmation whose date
    // reads as zero leaves the note unmarked.
    if (Response.DataCanc > 0) Response.DescSituacao = "Nota Cancelada";
  }
  if (No* subst = Filho(C, "NfseSubstituicao")) {
    if (No* s = Filho(subst, "SubstituicaoNfse")) Response.NumNotaSubstituidora = TextoDe(s, "NfseSubstituidora");
    // Comes after the cancellation on purpose, because a replaced note may carry both blocks: the
    // substitution then gives the final description while DataCanc keeps its date.
    if (!Response.NumNotaSubstituidora.empty()) Response.DescSituacao = "Nota Substituída";
  }
}

// Copies one returned note into a new summary and into Response, then stores its XML and file.
// Both failing returns come before Resumos.New, so a rejected note leaves no half-filled summary.
// The verification code goes out through a reference because Response arrives here as the common
// base type; callers pass their own response's field.
bool TNFSeProviderABRASFv2::LerNotaRetornada(No* Nfse, No* Comp, TNFSeWebserviceResponse& Response,
                                                 std::string& CodigoVerificacao,
                                                 XmlBase::TTipoCampo FormatoData) {
  No* I = Filho(Nfse, "InfNfse");
  if (!I) return false;
  No* D = Filho(I, "DeclaracaoPrestacaoServico");
  // The declaration may come under either name, and the first one found is used.
  if (!D) D = Filho(I, "Rps");
  No* infDecl = Filho(D, "InfDeclaracaoPrestacaoServico");
  if (!infDecl) return false;
  const std::string numero = TextoDe(I, "Numero");
  const std::string codigo = TextoDe(I, "CodigoVerificacao");
  const auto data = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(I, "DataEmissao"), FormatoData));
  // This inner Rps, inside the declaration, identifies the RPS. Its absence is accepted by this
  // method and does not reject the note, unlike a missing declaration.
  No* id = Filho(Filho(infDecl, "Rps"), "IdentificacaoRps");
  const std::string numeroRps = TextoDe(id, "Numero");
  const std::string serieRps = TextoDe(id, "Serie");
  auto& resumo = Response.Resumos.New();
  resumo.NumeroNota = numero;
  resumo.Data = data;
  resumo.CodigoVerificacao = codigo;
  resumo.NumeroRps = numeroRps;
  resumo.SerieRps = serieRps;
  Response.NumeroNota = numero;
  CodigoVerificacao = codigo;
  Response.NumeroRps = numeroRps;
  Response.SerieRps = serieRps;
  const std::string digitosRps = Digitos(numeroRps);
  // An RPS number is used for matching only if it is all digits and not all zeros. "123" passes;
  // "12A" fails because its digits are shorter than the text; "000" and an empty text fail for
  // having no digit other than zero. In those cases an empty number goes to GuardarNotaRetornada,
  // while the summary still shows what the reply said.
  const bool temRps = digitosRps.size() == numeroRps.size() && digitosRps.find_first_not_of('0') != std::string::npos;
  TNotaFiscal& guardada = GuardarNotaRetornada(numero, temRps ? numeroRps : std::string(), Comp->OuterXml());
  // Saving comes before the summary's last fields because NomeArq is read from the stored note
  // afterwards. The link is likewise taken from that note, not from the reply's nodes.
  GravarArquivoNota(guardada);
  resumo.NomeArq = guardada.NomeArq;
  resumo.Link = guardada.NFSe().Link;
  Response.Link = resumo.Link;
  return true;
}

// Reads the batch status under either of two names, then its notes. A reply without ListaNfse is
// reported as X202 even when it has a status, and the status read stays available to the caller.
void TNFSeProviderABRASFv2::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  LerRetorno(Response, [&](No* R) {
    Response.Situacao = TextoDe(R, "Situacao");
    if (Response.Situacao.empty()) Response.Situacao = TextoDe(R, "SituacaoLoteRps");
    No* L = Filho(R, "ListaNfse");
    if (!L) return AdicionarErro(Response, "X202");
    ColetarMensagens(L, Response, "ListaMensagemRetorno", "MensagemRetorno");
    const auto comps = L->Childrens().FindAllAnyNs("CompNfse");
    if (comps.empty()) return AdicionarErro(Response, "X203");
    for (No* C : comps) {
      LerMarcas(C, Response);
      No* nfse = Filho(C, "Nfse");
      if (!nfse || !LerNotaRetornada(nfse, C, Response, Response.CodigoVerificacao, FpFormatoDataEmissao))
        return AdicionarErro(Response, "X203");
      // Each stored note overrides the status from the reply: if it said "3" and one note is
      // stored, Situacao ends as "4". If a later note fails, "4" remains but X203 keeps Sucesso
      // false.
      Response.Situacao = "4";
    }
  });
}

void TNFSeProviderABRASFv2::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) {
    AdicionarErro(Response, "X102");
    return;
  }
  // The type as the caller names it (the ABRASF code, or the system's own) goes in the system's own code.
  bool ok = false;
  // The system's own table is tried first, so a text known to both tables takes the system's
  // meaning. A text neither knows goes out unchanged rather than stopping the query.
  TTipoRPS tipo = Tabelas().TipoRPS.DeTexto(ok, Response.TipoRps);
  if (!ok) tipo = TabelasAbrasf().TipoRPS.DeTexto(ok, Response.TipoRps);
  if (ok) Response.TipoRps = Tabelas().TipoRPS.ParaTexto(tipo);
  const auto& m = GetConfigMsgDados();
  TNFSeParamsResponse p = ParametrosDe(m.ConsultarNFSeRps);
  EmbrulharPedidoConsultaNFSeporRps(Response, p);
}

// The issuer's identification goes after the RPS group, outside it. Number, series and type use
// the second prefix, while their group uses the first.
void TNFSeProviderABRASFv2::EmbrulharPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                                                  const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  Response.ArquivoEnvio =
      "<" + P + p.TagEnvio + p.NameSpace + ">" +
      Elemento(P + "IdentificacaoRps", Elemento(T + "Numero", Response.NumeroRps) +
                                           Elemento(T + "Serie", Response.SerieRps) +
                                           Elemento(T + "Tipo", Response.TipoRps)) +
      Elemento(P + "Prestador", MontarIdentificacaoEmitente(T)) + "</" + P + p.TagEnvio + ">";
}

// Reads a single note, the first CompNfse, found either inside ListaNfse or directly under the
// root. Unlike the batch and list readers it adds no summary: the note's data goes straight into
// Response.
void TNFSeProviderABRASFv2::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  LerRetorno(Response, [&](No* R) {
    No* L = Filho(R, "ListaNfse");
    No* C = Filho(L ? L : R, "CompNfse");
    if (!C) return AdicionarErro(Response, "X203");
    LerMarcas(C, Response);
    No* nfse = Filho(C, "Nfse");
    if (!nfse) return AdicionarErro(Response, "X203");
    No* I = Filho(nfse, "InfNfse");
    // A note without its information cannot be matched or stored.
    if (!I) return AdicionarErro(Response, "X999", "Nfse sem o elemento InfNfse");
    Response.NumeroNota = TextoDe(I, "Numero");
    Response.CodigoVerificacao = TextoDe(I, "CodigoVerificacao");
    Response.Data = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(I, "DataEmissao"), FpFormatoDataEmissao));
    std::string rps;
    // The RPS number is sought only when no loaded note has this NFS-e number. If one has, rps
    // stays empty and the number alone goes to GuardarNotaRetornada.
    if (!Componente().NotasFiscais().FindByNFSe(Response.NumeroNota)) {
      No* D = Filho(I, "DeclaracaoPrestacaoServico");
      if (!D) D = Filho(I, "Rps");
      No* infDecl = Filho(D, "InfDeclaracaoPrestacaoServico");
      if (!infDecl) return;
      if (No* r = Filho(infDecl, "Rps")) {
        No* id = Filho(r, "IdentificacaoRps");
        if (!id) return;
        rps = TextoDe(id, "Numero");
      }
    }
    GravarArquivoNota(GuardarNotaRetornada(Response.NumeroNota, rps, C->OuterXml()));
  });
}

// The NFS-e query by kind: the number, the range and the period go to the range query.
void TNFSeProviderABRASFv2::MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorNumero:
    case tcPorFaixa:
    case tcPorPeriodo: Response.Metodo = tmConsultarNFSePorFaixa; return MontarPedidoConsultaNFSePorFaixa(Response);
    case tcServicoPrestado:
      Response.Metodo = tmConsultarNFSeServicoPrestado;
      return MontarPedidoConsultaNFSeServicoPrestado(Response);
    case tcServicoTomado:
      Response.Metodo = tmConsultarNFSeServicoTomado;
      return MontarPedidoConsultaNFSeServicoTomado(Response);
    case tcPorChave: Response.Metodo = tmConsultarNFSePorChave; break;
    case tcPorCodigoVerificacao: Response.Metodo = tmConsultarNFSe; break;
  }
  AdicionarErro(Response, "X001");
}

void TNFSeProviderABRASFv2::EmbrulharPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response,
                                                            const TNFSeParamsResponse& p) {
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorFaixa:
    case tcPorPeriodo: return EmbrulharPedidoConsultaNFSePorFaixa(Response, p);
    case tcServicoPrestado: return EmbrulharPedidoConsultaNFSeServicoPrestado(Response, p);
    case tcServicoTomado: return EmbrulharPedidoConsultaNFSeServicoTomado(Response, p);
    default: AdicionarErro(Response, "X001");
  }
}

// Mirrors the choice made when building, so tpConsulta must still hold the value the request was
// built with.
void TNFSeProviderABRASFv2::LerRespostaConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorNumero:
    case tcPorFaixa:
    case tcPorPeriodo: return LerRespostaConsultaNFSePorFaixa(Response);
    case tcServicoPrestado: return LerRespostaConsultaNFSeServicoPrestado(Response);
    case tcServicoTomado: return LerRespostaConsultaNFSeServicoTomado(Response);
    default: AdicionarErro(Response, "X001");
  }
}

namespace {

// The message of an NFS-e query: its fixed root, the party asking, the filter and the page.
std::string MensagemConsulta(const TNFSeParamsResponse& p, const std::string& raiz, const std::string& quem,
                             const std::string& identificacao, int pagina) {
  const std::string& P = p.Prefixo;
  return "<" + P + raiz + p.NameSpace + ">" + Elemento(P + quem, identificacao) + p.Xml +
         Elemento(P + "Pagina", std::to_string(pagina)) + "</" + P + raiz + ">";
}

std::string Partes(const std::string& P, const std::string& T, const char* grupo, const std::string& cnpj,
                   const std::string& im) {
  // The tax number decides whether the group exists: a municipal registration given without it is
  // not sent.
  if (cnpj.empty()) return {};
  return Elemento(P + grupo, Elemento(T + "CpfCnpj", TNFSeXProvider::MontarTagCpfCnpj(cnpj, T)) +
                                 TNFSeXProvider::MontarTagInscricaoMunicipal(im, T));
}

}  // namespace

void TNFSeProviderABRASFv2::MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  const auto& m = GetConfigMsgDados();
  Response.Metodo = tmConsultarNFSePorFaixa;
  TNFSeParamsResponse p = ParametrosDe(m.ConsultarNFSePorFaixa);
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  const auto& inf = *Response.InfConsultaNFSe;
  const std::string ini = Digitos(inf.NumeroIniNFSe), fin = Digitos(inf.NumeroFinNFSe);
  std::string faixa = Elemento(T + "NumeroNfseInicial", ini);
  // The ends are compared as text after keeping their digits. With the flag off, 10 to 10 sends
  // just the initial number and 10 to 20 sends both; "010" and "10" count as different and also
  // send both.
  if (ini != fin || GetConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal)
    faixa += Elemento(T + "NumeroNfseFinal", fin);
  p.Xml = Elemento(P + "Faixa", faixa);
  EmbrulharPedidoConsultaNFSePorFaixa(Response, p);
}

void TNFSeProviderABRASFv2::EmbrulharPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response,
                                                                    const TNFSeParamsResponse& p) {
  Response.ArquivoEnvio = MensagemConsulta(p, "ConsultarNfseFaixaEnvio", "Prestador",
                                           MontarIdentificacaoEmitente(p.Prefixo2), Response.InfConsultaNFSe->Pagina);
}

namespace {

// The filter both service queries share; the services-taken query names the provider after the period.
std::string FiltroServicos(const TInfConsultaNFSe& inf, const std::string& P, const std::string& T, bool ComPrestador) {
  std::string f;
  const std::string numero = qv::text::SoDigitos(inf.NumeroIniNFSe);
  if (!numero.empty()) f += Elemento(P + "NumeroNfse", numero);
  // The period needs both dates; with one of them at zero the whole group is left out.
  if (inf.DataInicial > 0 && inf.DataFinal > 0)
    f += Elemento(P + "PeriodoEmissao", Elemento(T + "DataInicial", dfe::FormatDateTime("yyyy-mm-dd", inf.DataInicial)) +
                                            Elemento(T + "DataFinal", dfe::FormatDateTime("yyyy-mm-dd", inf.DataFinal)));
  // In the services-provided query the issuer is already sent as Prestador by the wrapper, so that
  // call passes false here.
  if (ComPrestador) f += Partes(P, T, "Prestador", inf.CNPJPrestador, inf.IMPrestador);
  f += Partes(P, T, "Tomador", inf.CNPJTomador, inf.IMTomador);
  f += Partes(P, T, "Intermediario", inf.CNPJInter, inf.IMInter);
  return f;
}

}  // namespace

void TNFSeProviderABRASFv2::MontarPedidoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response) {
  Response.Metodo = tmConsultarNFSeServicoPrestado;
  TNFSeParamsResponse p = ParametrosDe(GetConfigMsgDados().ConsultarNFSeServicoPrestado);
  p.Xml = FiltroServicos(*Response.InfConsultaNFSe, p.Prefixo, p.Prefixo2, false);
  EmbrulharPedidoConsultaNFSeServicoPrestado(Response, p);
}

void TNFSeProviderABRASFv2::EmbrulharPedidoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response,
                                                                           const TNFSeParamsResponse& p) {
  Response.ArquivoEnvio = MensagemConsulta(p, "ConsultarNfseServicoPrestadoEnvio", "Prestador",
                                           MontarIdentificacaoEmitente(p.Prefixo2), Response.InfConsultaNFSe->Pagina);
}

// Here the issuer is the one asking and is sent as Consulente, which leaves the Prestador group
// free to name whose services were taken.
void TNFSeProviderABRASFv2::MontarPedidoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) {
  Response.Metodo = tmConsultarNFSeServicoTomado;
  TNFSeParamsResponse p = ParametrosDe(GetConfigMsgDados().ConsultarNFSeServicoTomado);
  p.Xml = FiltroServicos(*Response.InfConsultaNFSe, p.Prefixo, p.Prefixo2, true);
  EmbrulharPedidoConsultaNFSeServicoTomado(Response, p);
}

void TNFSeProviderABRASFv2::EmbrulharPedidoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response,
                                                                         const TNFSeParamsResponse& p) {
  Response.ArquivoEnvio = MensagemConsulta(p, "ConsultarNfseServicoTomadoEnvio", "Consulente",
                                           MontarIdentificacaoEmitente(p.Prefixo2), Response.InfConsultaNFSe->Pagina);
}

// Shared by the three kinds of NFS-e query. The note list is cleared before the frame starts, so
// the notes loaded earlier are gone even when the reply is empty or cannot be parsed.
void TNFSeProviderABRASFv2::LerRespostaConsultaNFSeLista(TNFSeConsultaNFSeResponse& Response, bool ListaNaRaiz) {
  // Every note of the reply comes in as a new note.
  Componente().NotasFiscais().Clear();
  LerRetorno(Response, [&](No* R) {
    No* L = Filho(R, "ListaNfse");
    // With ListaNaRaiz false a missing ListaNfse is an error; with true the CompNfse elements may
    // stand directly under the root, so the root takes the list's place.
    if (!L && !ListaNaRaiz) return AdicionarErro(Response, "X202");
    if (!L) L = R;
    ColetarMensagens(L, Response, "ListaMensagemRetorno", "MensagemRetorno");
    const auto comps = L->Childrens().FindAllAnyNs("CompNfse");
    if (comps.empty()) return AdicionarErro(Response, "X203");
    for (No* C : comps) {
      LerMarcas(C, Response);
      No* nfse = Filho(C, "Nfse");
      if (!nfse) return;
      if (!LerNotaRetornada(nfse, C, Response, Response.CodigoVerificacao, XmlBase::TTipoCampo::tcDatHor))
        return AdicionarErro(Response, "X203");
    }
  });
}

void TNFSeProviderABRASFv2::LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  LerRespostaConsultaNFSeLista(Response, false);
}
void TNFSeProviderABRASFv2::LerRespostaConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response) {
  LerRespostaConsultaNFSeLista(Response, false);
}
void TNFSeProviderABRASFv2::LerRespostaConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) {
  LerRespostaConsultaNFSeLista(Response, true);
}

// ---- Cancellation and substitution ---------------------------------------------------------------------

void TNFSeProviderABRASFv2::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
  if (inf.CodCancelamento.empty()) return AdicionarErro(Response, "X109");
  const auto& m = GetConfigMsgDados();
  const auto& g = GetConfigGeral();
  TNFSeParamsResponse p = ParametrosDe(m.CancelarNFSe);
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  const auto& emit = Configuracoes().Geral().Emitente;
  // This declaration goes on the inner InfPedidoCancelamento element. With an empty prefix it
  // becomes a default xmlns; with the prefix "ns" it becomes xmlns:ns. Both begin with a space
  // because the text is joined directly to what precedes it.
  if (!m.CancelarNFSe.xmlns.empty())
    p.NameSpace2 = m.Prefixo.empty() ? " xmlns=\"" + m.CancelarNFSe.xmlns + "\""
                                     : " xmlns:" + m.Prefixo + "=\"" + m.CancelarNFSe.xmlns + "\"";
  p.IdAttr = GerarIdCancelamento(Digitos(emit.CNPJ), Digitos(emit.InscMun), inf.NumeroNFSe);
  const auto aparado = [](const std::string& s) { return std::string(qv::text::Apara(s)); };
  if (g.CancPreencherSerieNfse) {
    if (inf.SerieNFSe.empty()) return AdicionarErro(Response, "X112");
    p.Serie = Elemento(T + "Serie", aparado(inf.SerieNFSe));
  }
  if (g.CancPreencherMotivo) {
    if (inf.MotCancelamento.empty()) return AdicionarErro(Response, "X110");
    p.Motivo = Elemento(P + "MotivoCancelamento", aparado(inf.MotCancelamento));
  }
  if (g.CancPreencherCodVerificacao) {
    if (inf.CodVerificacao.empty()) return AdicionarErro(Response, "X117");
    p.CodigoVerificacao = Elemento(P + "CodigoVerificacao", aparado(inf.CodVerificacao));
  }
  EmbrulharPedidoCancelaNFSe(Response, p);
}

// The optional parts arrive as finished elements, or empty when not required, so they are joined
// without tests. Serie and CodigoVerificacao go inside IdentificacaoNfse, while Motivo follows the
// cancellation code outside it.
void TNFSeProviderABRASFv2::EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response,
                                                           const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  const auto& inf = *Response.InfCancelamento;
  const std::string identificacao =
      Elemento(T + "Numero", inf.NumeroNFSe) + p.Serie + MontarIdentificacaoEmitente(T) +
      Elemento(T + "CodigoMunicipio", std::to_string(Configuracoes().Geral().CodigoMunicipio())) + p.CodigoVerificacao;
  Response.ArquivoEnvio = "<" + P + "CancelarNfseEnvio" + p.NameSpace + "><" + T + "Pedido><" + T +
                          "InfPedidoCancelamento" + p.IdAttr + p.NameSpace2 + ">" +
                          Elemento(T + "IdentificacaoNfse", identificacao) +
                          Elemento(T + "CodigoCancelamento", inf.CodCancelamento) + p.Motivo + "</" + T +
                          "InfPedidoCancelamento></" + T + "Pedido></" + P + "CancelarNfseEnvio>";
}

// Moves N down the tree one level at a time. The return and NfseCancelamento are obligatory, but
// where the confirmation or request wrapper is missing N stays put and the next element is sought
// at the current level.
void TNFSeProviderABRASFv2::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerRetorno(Response, [&](No* R) {
    auto& ret = *Response.RetCancelamento;
    No* N = Filho(R, "RetCancelamento");
    if (!N) N = Filho(R, "RetornoCancelamento");
    if (!N) return AdicionarErro(Response, "X209");
    N = Filho(N, "NfseCancelamento");
    if (!N) return AdicionarErro(Response, "X210");
    if (No* c = Filho(N, "Confirmacao")) N = c;
    else if (No* c2 = Filho(N, "ConfirmacaoCancelamento")) N = c2;
    ret.DataHora = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(N, "DataHora"), FpFormatoDataHora));
    // The cancellation counts as done only with a readable date. These texts in ret are separate
    // from Response.Sucesso, which depends on the error list: a reply with no date and no error
    // leaves ret.Sucesso empty while Response.Sucesso is true.
    const bool cancelada = ret.DataHora > 0;
    ret.Sucesso = cancelada ? "Sim" : "";
    ret.Situacao = cancelada ? "Cancelado" : "";
    // The id attribute is looked up under the configured name when signing includes the URI, and
    // under "ID" otherwise. If it is absent, the id in ret is left as it was.
    const std::string idAttr = GetConfigAssinar().IncluirURI ? GetConfigGeral().Identificador : "ID";
    if (No* ped = Filho(N, "Pedido")) N = ped;
    else if (No* ped2 = Filho(N, "PedidoCancelamento")) N = ped2;
    No* inf = Filho(N, "InfPedidoCancelamento");
    if (!inf) return;
    if (auto* a = inf->Attributes().Items(idAttr)) ret.Pedido.InfID.ID = a->Content();
    ret.Pedido.CodigoCancelamento = TextoDe(inf, "CodigoCancelamento");
    if (No* id = Filho(inf, "IdentificacaoNfse")) {
      auto& i = ret.Pedido.IdentificacaoNfse;
      i.Numero = TextoDe(id, "Numero");
      if (No* doc = Filho(id, "CpfCnpj")) {
        i.Cnpj = TextoDe(doc, "Cnpj");
        // A person's Cpf is kept in the same Cnpj field, so code that uses the field must accept
        // either number.
        if (i.Cnpj.empty()) i.Cnpj = TextoDe(doc, "Cpf");
      } else {
        i.Cnpj = TextoDe(id, "Cnpj");
      }
      i.InscricaoMunicipal = TextoDe(id, "InscricaoMunicipal");
      i.CodigoMunicipio = TextoDe(id, "CodigoMunicipio");
    }
  });
}

void TNFSeProviderABRASFv2::MontarPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  MontarSubstituicaoDeRps(Response);
}

// The cancellation request prepared in Response.PedCanc goes before the content of p.Xml, both
// inside the one SubstituicaoNfse element that carries the id.
void TNFSeProviderABRASFv2::EmbrulharPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response,
                                                             const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  Response.ArquivoEnvio = "<" + P + p.TagEnvio + p.NameSpace + "><" + P + "SubstituicaoNfse" + p.IdAttr + ">" +
                          Response.PedCanc + p.Xml + "</" + P + "SubstituicaoNfse></" + P + p.TagEnvio + ">";
}

// Stores the note of one side of a substitution and returns its number, trimmed so that the search
// and the caller use the same text. An empty result means nothing was stored.
std::string TNFSeProviderABRASFv2::LerNotaSubstituicao(No* Bloco, TNFSeWebserviceResponse& Response) {
  No* C = Filho(Bloco, "CompNfse");
  if (!C) {
    AdicionarErro(Response, "X203");
    return {};
  }
  No* numero = Filho(Filho(Filho(C, "Nfse"), "InfNfse"), "Numero");
  if (!numero) return {};
  const std::string n = std::string(qv::text::Apara(numero->Content()));
  GravarArquivoNota(GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByNFSe(n), C->OuterXml()));
  return n;
}

// Handles the replaced note first and the new one second. CodigoVerificacao and Data come from the
// replaced note; of the new one, Response receives just the number, and the rest stays in the
// stored note.
void TNFSeProviderABRASFv2::LerRespostaSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  LerRetorno(Response, [&](No* R) {
    No* S = Filho(R, "RetSubstituicao");
    if (!S) return AdicionarErro(Response, "X205");
    ColetarMensagens(S, Response, "ListaMensagemRetorno", "MensagemRetorno");
    No* A = Filho(S, "NfseSubstituida");
    if (!A) return AdicionarErro(Response, "X206");
    Response.NumNotaSubstituida = LerNotaSubstituicao(A, Response);
    No* I = Filho(Filho(Filho(A, "CompNfse"), "Nfse"), "InfNfse");
    if (!I) return;
    Response.CodigoVerificacao = TextoDe(I, "CodigoVerificacao");
    Response.Data = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(I, "DataEmissao"), FpFormatoDataEmissao));
    No* B = Filho(S, "NfseSubstituidora");
    if (!B) return AdicionarErro(Response, "X207");
    Response.NumNotaSubstituidora = LerNotaSubstituicao(B, Response);
  });
}

// ---- Services the layout does not have ------------------------------------------------------------------

void TNFSeProviderABRASFv2::MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse&) { NaoImplementado(); }
void TNFSeProviderABRASFv2::EmbrulharPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse&,
                                                                const TNFSeParamsResponse&) {
  throw EServicoNaoImplementado();
}
void TNFSeProviderABRASFv2::LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse&) {
  throw EServicoNaoImplementado();
}
void TNFSeProviderABRASFv2::MontarPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) { NaoImplementado(); }
// For the link query only the building step raises; wrapping and reading do nothing, whereas the
// status query above raises in all three.
void TNFSeProviderABRASFv2::EmbrulharPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&,
                                                                const TNFSeParamsResponse&) {}
void TNFSeProviderABRASFv2::LerRespostaConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) {}
#define QV_NFSE_ABRASFV2_SEM(S, R)                                                                             \
  void TNFSeProviderABRASFv2::MontarPedido##S(R&) { NaoImplementado(); }                                   \
  void TNFSeProviderABRASFv2::EmbrulharPedido##S(R&, const TNFSeParamsResponse&) { NaoImplementado(); }    \
  void TNFSeProviderABRASFv2::LerResposta##S(R&) {}
// Expands the macro once for each service in the header's list. The header declares the overrides
// from the same list, so a service added there gets both its declarations and these bodies.
QV_NFSE_ABRASFV2_SEM_SERVICO(QV_NFSE_ABRASFV2_SEM)
#undef QV_NFSE_ABRASFV2_SEM

}  // namespace nfse::provider
