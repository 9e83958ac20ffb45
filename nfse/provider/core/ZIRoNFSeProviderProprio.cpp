/*
 * Holds what providers with a layout of their own share: building the emission and substitution
 * requests, and sending each kind of NFS-e query to its own method. A MontarPedido method checks
 * the input, has RpsDaNota generate and perhaps sign each RPS, gathers tags, prefixes and
 * namespaces in a TNFSeParamsResponse, and passes it to the matching EmbrulharPedido method.
 * Problems in the input are added to the response as errors, while a service without an
 * implementation raises through NaoImplementado. The remaining methods are defaults that do
 * nothing, so a layout has to supply its own wrapping and reading.
 */
#include "nfse/provider/core/ZIRoNFSeProviderProprio.h"

#include "fiscal/engine/DFeException.h"
#include "fiscal/engine/ssl/DFeSSL.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ZIRoNFSeX.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

// The base defaults go first, so that loProprio is the layout that remains.
void TZIRoNFSeProviderProprio::DefinirPadroes() {
  TZIRoNFSeXProvider::DefinirPadroes();
  GetConfigGeral().Layout = loProprio;
}

// The status returns to idle before the throw; otherwise the component would go on showing the
// service that was being started.
void TZIRoNFSeProviderProprio::NaoImplementado() {
  Componente().SetStatus(stNFSeIdle);
  throw dfe::EZIRoDFeException("Serviço não implementado para este provedor.");
}

// Text that already declares UTF-8 is returned as it is, without a check of its bytes. Otherwise
// the bytes decide: a lone E3 before "o" is not valid UTF-8, so the text is read as Latin-1 and
// that byte becomes C3 A3. The declaration is added in both of these cases.
std::string TZIRoNFSeProviderProprio::ConverterXmlParaUTF8(const std::string& Xml) {
  if (qv::text::DeclaraUtf8(Xml)) return Xml;
  const std::string utf8 = qv::text::Utf8Valido(Xml) ? Xml : qv::text::Latin1ParaUtf8(Xml);
  return qv::text::ComDeclaracaoXml(utf8);
}

// CR LF counts as one break, and a lone CR or LF as one each: "a\r\nb\nc" with "|" gives "a|b|c".
// An empty NovaQuebra joins the lines. Text with nothing left after Apara comes back unchanged,
// its breaks included.
std::string TZIRoNFSeProviderProprio::TrocarQuebraDeLinha(const std::string& Texto, const std::string& NovaQuebra) {
  if (qv::text::Apara(Texto).empty()) return Texto;
  std::string r;
  r.reserve(Texto.size());
  for (std::size_t i = 0; i < Texto.size(); ++i) {
    const char c = Texto[i];
    if (c == '\r') {
      if (i + 1 < Texto.size() && Texto[i + 1] == '\n') ++i;
      r += NovaQuebra;
    } else if (c == '\n') {
      r += NovaQuebra;
    } else {
      r += c;
    }
  }
  return r;
}

// By default no message is taken from a reply; a layout that reports errors needs its own version.
void TZIRoNFSeProviderProprio::ColetarMensagens(dfe::TZIRoXmlNode*, TNFSeWebserviceResponse&, const std::string&,
                                                const std::string&) {}

// Works out the namespace declarations (NS), the prefix of the message elements (P1) and that of
// the RPS elements (P2). With Prefixo "ws" and the namespace "urn:a", NS is xmlns:ws="urn:a" after
// a leading space and P1 is "ws:". Without a prefix, the namespace becomes the default one and P1
// stays empty.
TZIRoNFSeProviderProprio::Espacos TZIRoNFSeProviderProprio::EspacosDe(const TDocElement& Mensagem,
                                                                     const TDocElement& Lote) const {
  // The cast is there to call the configuration getter from a const method; the settings are just
  // read.
  auto& self = const_cast<TZIRoNFSeProviderProprio&>(*this);
  const auto& m = self.GetConfigMsgDados();
  Espacos e;
  if (!Mensagem.xmlns.empty()) {
    if (!m.Prefixo.empty()) {
      e.NS = " xmlns:" + m.Prefixo + "=\"" + Mensagem.xmlns + "\"";
      e.P1 = m.Prefixo + ":";
    } else {
      e.NS = " xmlns=\"" + Mensagem.xmlns + "\"";
    }
  }
  const std::string& nsRps = m.XmlRps.xmlns;
  if (!nsRps.empty()) {
    // The RPS namespace is compared with that of the batch element, not of the message. It gets a
    // declaration of its own when the two differ and at least one prefix is configured.
    if (nsRps != Lote.xmlns && (!m.Prefixo.empty() || !m.PrefixoTS.empty())) {
      if (!m.PrefixoTS.empty()) {
        e.NS += " xmlns:" + m.PrefixoTS + "=\"" + nsRps + "\"";
        e.P2 = m.PrefixoTS + ":";
      } else {
        // PrefixoTS is empty here, so Prefixo is not, and the message namespace was declared with
        // a prefix. That is why this default declaration cannot repeat an xmlns attribute.
        e.NS += " xmlns=\"" + nsRps + "\"";
      }
    } else if (!m.PrefixoTS.empty()) {
      e.P2 = m.PrefixoTS + ":";
    }
  }
  return e;
}

// Generates the XML of one note, signs it if asked, saves it and returns the fragment for the
// batch. Nota.XmlRps keeps the full text, signature included.
std::string TZIRoNFSeProviderProprio::RpsDaNota(TNotaFiscal& Nota, bool Assina, const std::string& P2) {
  const auto& m = GetConfigMsgDados();
  const std::string idAttr = GetConfigAssinar().IncluirURI ? GetConfigGeral().Identificador : "ID";
  Nota.GerarXML();
  // Encoding and line breaks are settled before signing, because a later change to the signed
  // content would no longer match its digest.
  Nota.XmlRps = TrocarQuebraDeLinha(ConverterXmlParaUTF8(Nota.XmlRps), "");
  if (Assina) {
    // An RPS signing failure is not an error of the batch: it raises to the caller.
    VerificarValidadeCertificado();
    const std::string idAssinatura = GerarIdAssinatura(Nota.XmlRps, m.XmlRps.DocElemento, idAttr);
    // The element name carries P2 so that it matches the prefixed tag in the generated XML.
    Nota.XmlRps = Componente().SSL().Assinar(Nota.XmlRps, P2 + m.XmlRps.DocElemento, m.XmlRps.InfElemento, "", "",
                                             "", idAttr, idAssinatura);
  }
  GravarArquivoRps(Nota);
  // An XML declaration may stand only at the start of a document, so it is dropped before the RPS
  // goes inside the batch.
  return AjustarRpsParaLote(qv::text::SemDeclaracaoXml(Nota.XmlRps));
}

// The checks add up instead of stopping at the first, so the caller sees all the problems at once.
// An empty list sent as a batch with MinRps 1 reports both X002 and X005.
void TZIRoNFSeProviderProprio::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  auto& notas = Componente().NotasFiscais();
  const int n = static_cast<int>(notas.Count());
  if (Response.NumeroLote.empty()) AdicionarErro(Response, "X111");
  if (n < 1) AdicionarErro(Response, "X002");
  // The text passed along starts with the limit: with MaxRps 50 and 51 notes it reads "50 RPS)
  // excedido. Quantidade atual: 51".
  if (n > Response.MaxRps)
    AdicionarErro(Response, "X003",
                  std::to_string(Response.MaxRps) + " RPS) excedido. Quantidade atual: " + std::to_string(n));
  if (n < Response.MinRps && Response.ModoEnvio != meUnitario)
    AdicionarErro(Response, "X005", std::to_string(Response.MinRps) + " RPS). Quantidade atual: " + std::to_string(n));
  // Leaves before any note is changed, signed or saved.
  if (Response.Erros.Count() > 0) return;

  // The number has to be in the notes before RpsDaNota generates their XML. A note that already
  // has one keeps it.
  for (std::size_t i = 0; i < notas.Count(); ++i)
    if (notas[i].NFSe().NumeroLote.empty()) notas[i].NFSe().NumeroLote = Response.NumeroLote;
  const auto& m = GetConfigMsgDados();
  // Modes other than the synchronous batch and the single note, the test mode among them, use the
  // LoteRps element.
  const TDocElement& e = Response.ModoEnvio == meLoteSincrono ? m.LoteRpsSincrono
                         : Response.ModoEnvio == meUnitario   ? m.GerarNFSe
                                                              : m.LoteRps;
  const Espacos esp = EspacosDe(e, m.LoteRps);
  const auto& a = GetConfigAssinar();
  const bool lote = Response.ModoEnvio == meLoteAssincrono || Response.ModoEnvio == meLoteSincrono ||
                    Response.ModoEnvio == meTeste;
  // Batches and single notes have separate signing switches: with a.Rps on and RpsGerarNFSe off, a
  // single note goes unsigned.
  const bool assina = (a.Rps && lote) || (a.RpsGerarNFSe && Response.ModoEnvio == meUnitario);
  std::string lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) lista += RpsDaNota(notas[i], assina, esp.P2);

  const auto& ws = GetConfigWebServices();
  TNFSeParamsResponse p;
  p.Xml = TrocarQuebraDeLinha(lista, "");
  p.TagEnvio = e.DocElemento;
  p.Prefixo = esp.P1;
  p.Prefixo2 = esp.P2;
  p.NameSpace = esp.NS;
  p.NameSpace2 = m.GerarNSLoteRps ? esp.NS : std::string();
  p.IdAttr = GerarIdLote(Response.NumeroLote);
  // The leading space lets the attribute follow a tag name directly: "versao" with version "2.04"
  // gives versao="2.04" after a space. Without an attribute name nothing is added.
  p.Versao = ws.AtribVerLote.empty() ? std::string() : " " + ws.AtribVerLote + "=\"" + ws.VersaoDados + "\"";
  EmbrulharPedidoEmite(Response, p);
}

// PedCanc must be filled beforehand; when it is empty, the method ends with X107 and does not look
// at the notes. Exactly one note is accepted, the one that replaces the cancelled NFS-e.
void TZIRoNFSeProviderProprio::MontarPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  if (Response.PedCanc.empty()) {
    AdicionarErro(Response, "X107");
    return;
  }
  auto& notas = Componente().NotasFiscais();
  const int n = static_cast<int>(notas.Count());
  if (n < 1) AdicionarErro(Response, "X002");
  if (n > 1) AdicionarErro(Response, "X003", "1 RPS) excedido. Quantidade atual: " + std::to_string(n));
  if (Response.Erros.Count() > 0) return;
  const auto& m = GetConfigMsgDados();
  // The substitution element stands for both message and batch, so the RPS namespace is declared
  // again only if it differs from that element's own.
  const Espacos esp = EspacosDe(m.SubstituirNFSe, m.SubstituirNFSe);
  TNFSeParamsResponse p;
  p.Xml = RpsDaNota(notas[0], GetConfigAssinar().RpsSubstituirNFSe, esp.P2);
  p.TagEnvio = m.SubstituirNFSe.DocElemento;
  p.Prefixo = esp.P1;
  p.Prefixo2 = esp.P2;
  p.NameSpace = esp.NS;
  // With Identificador "Id" and RPS number 15 the attribute is Id="Sub_15" after a leading space.
  // An empty Identificador leaves the request without one.
  const auto& id = GetConfigGeral().Identificador;
  if (!id.empty())
    p.IdAttr = " " + id + "=\"Sub_" + qv::text::SoDigitos(notas[0].NFSe().IdentificacaoRps.Numero) + "\"";
  EmbrulharPedidoSubstituiNFSe(Response, p);
}

// ---- The NFS-e query by kind --------------------------------------------------------------------------

void TZIRoNFSeProviderProprio::MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  // InfConsultaNFSe must be set, as it is read without a test. Metodo is assigned before building,
  // so it is already right when the builder raises. Range and period share one method and one
  // builder, and a query by verification code is refused with X001.
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorNumero:
      Response.Metodo = tmConsultarNFSe;
      MontarPedidoConsultaNFSePorNumero(Response);
      break;
    case tcPorFaixa:
    case tcPorPeriodo:
      Response.Metodo = tmConsultarNFSePorFaixa;
      MontarPedidoConsultaNFSePorFaixa(Response);
      break;
    case tcServicoPrestado:
      Response.Metodo = tmConsultarNFSeServicoPrestado;
      MontarPedidoConsultaNFSeServicoPrestado(Response);
      break;
    case tcServicoTomado:
      Response.Metodo = tmConsultarNFSeServicoTomado;
      MontarPedidoConsultaNFSeServicoTomado(Response);
      break;
    case tcPorChave:
      Response.Metodo = tmConsultarNFSePorChave;
      MontarPedidoConsultaNFSePorChave(Response);
      break;
    case tcPorCodigoVerificacao:
      Response.Metodo = tmConsultarNFSe;
      AdicionarErro(Response, "X001");
      break;
  }
}

// A query by key is signed with its own element; the other accepted kinds follow the signing of
// the base class.
void TZIRoNFSeProviderProprio::AssinarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorChave: AssinarPedidoConsultaNFSePorChave(Response); break;
    case tcPorCodigoVerificacao: AdicionarErro(Response, "X001"); break;
    default: TZIRoNFSeXProvider::AssinarPedidoConsultaNFSe(Response);
  }
}

// Follows the same choice of kinds as the building, so a reply is read by the partner of the
// method that built its request. A query by verification code was refused there and has nothing to
// read.
void TZIRoNFSeProviderProprio::LerRespostaConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  switch (Response.InfConsultaNFSe->tpConsulta) {
    case tcPorNumero: LerRespostaConsultaNFSePorNumero(Response); break;
    case tcPorFaixa:
    case tcPorPeriodo: LerRespostaConsultaNFSePorFaixa(Response); break;
    case tcServicoPrestado: LerRespostaConsultaNFSeServicoPrestado(Response); break;
    case tcServicoTomado: LerRespostaConsultaNFSeServicoTomado(Response); break;
    case tcPorChave: LerRespostaConsultaNFSePorChave(Response); break;
    case tcPorCodigoVerificacao: break;
  }
}

void TZIRoNFSeProviderProprio::AssinarPedidoConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) {
  const auto& e = GetConfigMsgDados().ConsultarNFSePorChave;
  const std::string prefixo = GetConfigMsgDados().Prefixo.empty() ? std::string() : GetConfigMsgDados().Prefixo + ":";
  // The configured prefix is put before the document element, so the name to sign equals the tag
  // in the message.
  AssinarComElemento(Response, GetConfigAssinar().ConsultarNFSePorChave, e, prefixo + e.DocElemento, e.InfElemento);
}

// Defines the three steps of one query kind. Building raises, so a kind the layout does not
// replace stops before anything is wrapped or sent.
#define QV_NFSE_TIPO(Tipo)                                                                                     \
  void TZIRoNFSeProviderProprio::MontarPedidoConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse&) { NaoImplementado(); } \
  void TZIRoNFSeProviderProprio::EmbrulharPedidoConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse&,                 \
                                                                   const TNFSeParamsResponse&) {}              \
  void TZIRoNFSeProviderProprio::LerRespostaConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse&) {}
QV_NFSE_TIPO(PorChave)
QV_NFSE_TIPO(PorNumero)
QV_NFSE_TIPO(PorFaixa)
QV_NFSE_TIPO(ServicoPrestado)
QV_NFSE_TIPO(ServicoTomado)
#undef QV_NFSE_TIPO

// ---- Defaults of the other groups ---------------------------------------------------------------------

void TZIRoNFSeProviderProprio::EmbrulharPedidoEmite(TNFSeEmiteResponse&, const TNFSeParamsResponse&) {}
// With this default a reply is accepted without being read: no protocol, note or error reaches the
// response.
void TZIRoNFSeProviderProprio::LerRespostaEmite(TNFSeEmiteResponse&) {}
void TZIRoNFSeProviderProprio::EmbrulharPedidoConsultaNFSe(TNFSeConsultaNFSeResponse&, const TNFSeParamsResponse&) {}
// Raises, unlike the emission default, because MontarPedidoSubstituiNFSe is implemented here and
// would otherwise end with no request. By then the RPS has already been generated and saved.
void TZIRoNFSeProviderProprio::EmbrulharPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse&, const TNFSeParamsResponse&) {
  NaoImplementado();
}
void TZIRoNFSeProviderProprio::LerRespostaSubstituiNFSe(TNFSeSubstituiNFSeResponse&) {}

// Building raises; wrapping does nothing (or raises, for the services no proprietary layout shares); reading
// does nothing.
#define QV_NFSE_SEM_SERVICO(S, R, Embrulho)                                                                \
  void TZIRoNFSeProviderProprio::MontarPedido##S(R&) { NaoImplementado(); }                               \
  void TZIRoNFSeProviderProprio::EmbrulharPedido##S(R&, const TNFSeParamsResponse&) { Embrulho; }         \
  void TZIRoNFSeProviderProprio::LerResposta##S(R&) {}
// The empty last argument leaves the wrapping method with an empty statement; the rows further
// down pass NaoImplementado() to make it raise as well.
QV_NFSE_SEM_SERVICO(ConsultaSituacao, TNFSeConsultaSituacaoResponse, )
QV_NFSE_SEM_SERVICO(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, )
QV_NFSE_SEM_SERVICO(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse, )
QV_NFSE_SEM_SERVICO(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse, )
QV_NFSE_SEM_SERVICO(CancelaNFSe, TNFSeCancelaNFSeResponse, )
QV_NFSE_SEM_SERVICO(GerarToken, TNFSeGerarTokenResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(EnviarEvento, TNFSeEnviarEventoResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(ConsultarEvento, TNFSeConsultarEventoResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(ConsultarDFe, TNFSeConsultarDFeResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(ConsultarParam, TNFSeConsultarParamResponse, NaoImplementado())
QV_NFSE_SEM_SERVICO(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse, NaoImplementado())
#undef QV_NFSE_SEM_SERVICO

}  // namespace nfse::provider
