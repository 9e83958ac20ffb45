/*
 * Builds the requests of the IPM service, creates the client that posts them and turns its replies
 * into response fields, summaries and stored notes. A request builder checks its inputs, sets
 * FpParametro and writes ArquivoEnvio; NovoClienteWebService then appends that parameter to the
 * address, so the builder has to run before the client is created. The client passes the raw
 * answer through TratarRetornoIPM, which brings its different shapes to one XML form. The reply
 * readers gather messages first, then read the note data into the response, copy it to a summary
 * and only then look for the matching note, because that search can depend on the number just
 * read.
 */
#include "nfse/provider/proprio/NFSeProviderIPM.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/NFSeR_IPM.h"
#include "nfse/provider/proprio/NFSeW_IPM.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace nfse::provider {

namespace {

using dfe::TXmlNode;
using proprio::TextoFilho;
using proprio::DataHoraBr;
using proprio::FilhoExato;

// Requests carry the municipality in its four-digit code, while the configuration holds the IBGE
// code.
std::string Municipio4(int codigo) { return NFSeXConversao::CodigoIBGEToCodigo4(codigo); }

}  // namespace

// ---- Settings and factories -------------------------------------------------------------------------------

void TNFSeProviderIPM::DefinirPadroes() {
  // The inherited defaults go in first; run later, they could overwrite the settings made below.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  // Notes go one per send, so of the emission services only the unitary one is switched on below.
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  g.DetalharServico = true;
  g.FormatoArqEnvioSoap = tfaTxt;
  g.ImprimirOptanteSN = false;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  auto& a = GetConfigAssinar();
  // Signing is off unless the city's "Assinar" parameter lists the value for that document, and
  // emission and cancellation are decided separately. The cancellation flag also decides whether
  // MontarPedidoCancelaNFSe writes an Id attribute.
  a.RpsGerarNFSe = g.Params().ParamTemValor("Assinar", "AssRpsGerarNfse");
  a.CancelarNFSe = g.Params().ParamTemValor("Assinar", "AssCancelarNfse");
  AplicarNameSpaceMensagens("");
  auto& m = GetConfigMsgDados();
  // Emission and cancellation documents both have "nfse" as root, so the same name serves as
  // document element and as information element.
  m.XmlRps.InfElemento = m.XmlRps.DocElemento = "nfse";
  m.CancelarNFSe.InfElemento = m.CancelarNFSe.DocElemento = "nfse";
  // Requests are not validated against a schema before they are sent.
  GetConfigSchemas().Validar = false;
  AplicarCodigosIPM(*this);
}

void TNFSeProviderIPM101::DefinirPadroes() {
  // Version 1.01 takes over every 1.00 setting and changes just the one below, so the base call
  // has to come first.
  TNFSeProviderIPM::DefinirPadroes();
  GetConfigGeral().UseCertificateHTTP = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderIPM::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_IPM>(*this, aNFSe);
}

// Version 1.01 replaces the writer only; the reader created by the base class serves both
// versions.
std::unique_ptr<TNFSeWClass> TNFSeProviderIPM101::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_IPM101>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderIPM::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_IPM>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderIPM::NovoClienteWebService(TMetodo aMetodo) {
  // FpParametro still holds what the last request builder chose. An address that already contains
  // "?pg=rest" has its query text and stays as it is, since a second "?" would spoil it; another
  // address gets, for example, "?eletron=1" at its end.
  std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  if (url.find("?pg=rest") == std::string::npos) url += FpParametro;
  return CriarCliente(aMetodo, url);
}

// Kept apart from the address handling so that 1.01 can put in its own client class without
// repeating the rule about the parameter.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderIPM::CriarCliente(TMetodo aMetodo, const std::string& Url) {
  return std::make_unique<TNFSeXWebserviceIPM>(Componente(), aMetodo, Url, "POST", "text/xml");
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderIPM101::CriarCliente(TMetodo aMetodo, const std::string& Url) {
  return std::make_unique<TNFSeXWebserviceIPM101>(Componente(), aMetodo, Url, "POST", "text/xml");
}

void TNFSeProviderIPM::DefinirParametro(bool Consulta) {
  const auto& params = GetConfigGeral().Params();
  // The && binds before the ?:, so "?formato_saida=2" needs both a query and a city whose
  // "ParametroExtra" does not list "eletron=1". A send, a cancellation or a query in a city that
  // lists it gets "?eletron=1".
  FpParametro = Consulta && !params.ParamTemValor("ParametroExtra", "eletron=1") ? "?formato_saida=2" : "?eletron=1";
  // "nenhum" wins over both choices above, so it has to be tested last; the address then goes out
  // with nothing appended.
  if (params.ParamTemValor("ParametroExtra", "nenhum")) FpParametro.clear();
}

// ---- Requests ---------------------------------------------------------------------------------------------

void TNFSeProviderIPM::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  // The emission counts as a send, not a query. The parameter is set anew here because the same
  // provider object may have run a query before.
  DefinirParametro(false);
  Response.ArquivoEnvio = Params.Xml;
}

void TNFSeProviderIPM::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  // A missing input records its error code and returns before ArquivoEnvio is written; the other
  // builders follow the same pattern.
  if (Response.Protocolo.empty()) return AdicionarErro(Response, "X101");
  DefinirParametro(true);
  Response.ArquivoEnvio = proprio::PreencherModelo(
      "<nfse><pesquisa><codigo_autenticidade>%Protocolo%</codigo_autenticidade></pesquisa></nfse>",
      {{"Protocolo", Response.Protocolo}});
}

void TNFSeProviderIPM::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return AdicionarErro(Response, "X102");
  if (Response.SerieRps.empty()) return AdicionarErro(Response, "X103");
  DefinirParametro(true);
  // Series and number are cut down to their digits, so a series typed as "1-A" is sent as "1".
  Response.ArquivoEnvio = proprio::PreencherModelo(
      "<consulta_rps><cidade>%Cidade%</cidade><serie_rps>%Serie%</serie_rps><numero_rps>%Numero%</numero_rps>"
      "</consulta_rps>",
      {{"Cidade", Municipio4(Configuracoes().Geral().CodigoMunicipio())},
       {"Serie", qv::text::SoDigitos(Response.SerieRps)},
       {"Numero", qv::text::SoDigitos(Response.NumeroRps)}});
}

void TNFSeProviderIPM::MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  // Two kinds of query are built here, by note number and by verification code, each with its own
  // required fields. The query by number needs number, series and the economic registration
  // together.
  if (inf.tpConsulta == tcPorNumero) {
    if (inf.NumeroIniNFSe.empty()) return AdicionarErro(Response, "X108");
    if (inf.SerieNFSe.empty()) return AdicionarErro(Response, "X112");
    if (inf.CadEconomico.empty()) return AdicionarErro(Response, "X121");
    DefinirParametro(true);
    // The element name itself depends on the version, so this document is joined by hand instead
    // of filled from a model. The values pass through SoDigitos, so no character in them needs
    // escaping.
    const std::string serie = GetConfigGeral().Versao == ve101 ? "serie_nfse" : "serie";
    Response.ArquivoEnvio =
        "<nfse><pesquisa><numero>" + qv::text::SoDigitos(inf.NumeroIniNFSe) + "</numero><" + serie + ">" +
        qv::text::SoDigitos(inf.SerieNFSe) + "</" + serie + "><cadastro>" + qv::text::SoDigitos(inf.CadEconomico) +
        "</cadastro></pesquisa></nfse>";
  } else if (inf.tpConsulta == tcPorCodigoVerificacao) {
    if (inf.CodVerificacao.empty()) return AdicionarErro(Response, "X117");
    DefinirParametro(true);
    Response.ArquivoEnvio = proprio::PreencherModelo(
        "<nfse><pesquisa><codigo_autenticidade>%Codigo%</codigo_autenticidade></pesquisa></nfse>",
        {{"Codigo", inf.CodVerificacao}});
  }
}

void TNFSeProviderIPM::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  // Number, series and reason are required in both forms of the request, and they are checked
  // before the form is chosen.
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
  if (inf.SerieNFSe.empty()) return AdicionarErro(Response, "X112");
  if (inf.MotCancelamento.empty()) return AdicionarErro(Response, "X110");
  // A cancellation changes a note, so it takes the parameter of a send and not that of a query.
  DefinirParametro(false);
  const auto& geral = Configuracoes().Geral();
  const std::string cnpj = qv::text::SoDigitos(geral.Emitente.CNPJ);
  const std::string cidade = Municipio4(geral.CodigoMunicipio());
  // Number, series and reason are the user's text: escaped, so a reason holding "&" or "<" still makes
  // a well-formed document.
  if (GetConfigGeral().Params().TemParametro("SolicitarCancelamento")) {
    // The replacement group is written only when a replacement number was given. It is appended to
    // the filled model rather than passed as one of its values, because a value is escaped and its
    // tags would turn into text.
    const std::string substituta =
        inf.NumeroNFSeSubst.empty()
            ? std::string()
            : proprio::PreencherModelo("<substituta><numero>%Numero%</numero><serie>%Serie%</serie></substituta>",
                                       {{"Numero", inf.NumeroNFSeSubst}, {"Serie", inf.SerieNFSeSubst}});
    Response.ArquivoEnvio =
        proprio::PreencherModelo(
            "<solicitacao_cancelamento><prestador><cpfcnpj>%Cnpj%</cpfcnpj><cidade>%Cidade%</cidade></prestador>"
            "<documentos><nfse><numero>%Numero%</numero><serie>%Serie%</serie><observacao>%Motivo%</observacao>",
            {{"Cnpj", cnpj},
             {"Cidade", cidade},
             {"Numero", inf.NumeroNFSe},
             {"Serie", inf.SerieNFSe},
             {"Motivo", inf.MotCancelamento}}) +
        substituta + "</nfse></documentos></solicitacao_cancelamento>";
    return;
  }
  // The Id attribute appears only when cancellations are signed; an unsigned request has a bare
  // "nfse" root.
  const std::string id = GetConfigAssinar().CancelarNFSe ? " Id=\"nota\"" : "";
  // Only 1.01 puts the series into this form of the request; in 1.00 the element is left out
  // altogether.
  const std::string serie =
      GetConfigGeral().Versao == ve101
          ? proprio::PreencherModelo("<serie_nfse>%Serie%</serie_nfse>", {{"Serie", inf.SerieNFSe}})
          : std::string();
  Response.ArquivoEnvio =
      "<nfse" + id + "><nf>" + proprio::PreencherModelo("<numero>%Numero%</numero>", {{"Numero", inf.NumeroNFSe}}) +
      serie +
      proprio::PreencherModelo(
          "<situacao>C</situacao><observacao>%Motivo%</observacao></nf><prestador><cpfcnpj>%Cnpj%</cpfcnpj>"
          "<cidade>%Cidade%</cidade></prestador></nfse>",
          {{"Motivo", inf.MotCancelamento}, {"Cnpj", cnpj}, {"Cidade", cidade}});
}

// ---- Replies ----------------------------------------------------------------------------------------------

void TNFSeProviderIPM::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                            const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  // The list element is optional: with no list name, or when the reply lacks that list, the
  // messages are searched directly under the given node.
  TXmlNode* lista = AListTag.empty() ? nullptr : Raiz->Childrens().Find(AListTag);
  if (!lista) lista = Raiz;
  for (auto* m : lista->Childrens().FindAll(AMessageTag)) {
    std::string codigo = TextoFilho(m, "codigo");
    std::string texto = TextoFilho(m, "Mensagem");
    // Some messages carry code and text together in "codigo". The first five characters are the
    // code, the next three are a separator and the text starts at position 8: "00123 - Nota
    // inexistente" gives "00123" and "Nota inexistente". A value of up to five characters serves
    // as both code and text, and one of six to eight leaves the text empty.
    if (texto.empty()) {
      texto = codigo;
      if (codigo.size() > 5) {
        codigo = texto.substr(0, 5);
        texto = texto.size() > 8 ? texto.substr(8) : std::string();
      }
    }
    // Code "00001" is recorded as an alert and every other code as an error, so the code must have
    // its five-digit form here; TratarRetornoIPM pads the codes of JSON answers for this reason.
    auto& e = codigo == "00001" ? Response.Alertas.New() : Response.Erros.New();
    e.Codigo = codigo;
    e.Descricao = texto;
  }
}

// Overwrites the response's note fields on each call. Where a reply holds several notes, Resumir
// has to follow each call, or the earlier note's data is lost.
void TNFSeProviderIPM::LerDadosNota(TXmlNode* E, TNFSeWebserviceResponse& Response) {
  Response.NumeroNota = TextoFilho(E, "numero_nfse");
  Response.SerieNota = TextoFilho(E, "serie_nfse");
  Response.Data = DataHoraBr(TextoFilho(E, "data_nfse"), TextoFilho(E, "hora_nfse"));
  std::string link = TextoFilho(E, "link_nfse");
  // A link that still holds "&amp;" after parsing would have broken query parameters, so it is
  // turned back into plain "&".
  qv::text::TrocaTodos(link, "&amp;", "&");
  Response.Link = link;
  // One authenticity code fills both fields. The batch query sends its protocol as
  // "codigo_autenticidade", so the value kept here fits that request.
  Response.Protocolo = TextoFilho(E, "cod_verificador_autenticidade");
  Response.CodigoVerificacao = Response.Protocolo;
  Response.Situacao = TextoFilho(E, "situacao_codigo_nfse");
  Response.DescSituacao = TextoFilho(E, "situacao_descricao_nfse");
}

namespace {

// The reply carries notes as "nfse" elements rather than the note data at its top.
bool ModoNfse(const TNFSeWebserviceResponse& r) { return r.ArquivoRetorno.find("<nfse>") != std::string::npos; }

// Copies the fields as they stand now, so it belongs right after the note data has been read or
// completed.
void Resumir(TNFSeWebserviceResponse& r) {
  auto& s = r.Resumos.New();
  s.NumeroNota = r.NumeroNota;
  s.SerieNota = r.SerieNota;
  s.Data = r.Data;
  s.Link = r.Link;
  s.Protocolo = r.Protocolo;
  s.CodigoVerificacao = r.CodigoVerificacao;
  s.Situacao = r.Situacao;
  s.DescSituacao = r.DescSituacao;
}

// The plain-text answer arrives as "retorno" holding "msg" and "code": one error with the system's text.
void ColetarTextoPuro(TXmlNode* raiz, TNFSeWebserviceResponse& r) {
  // Both elements must be there, otherwise nothing is recorded. TratarRetornoIPM builds this shape
  // with code 999 when the answer has no markup at all.
  if (!raiz || !raiz->Childrens().Find("msg") || !raiz->Childrens().Find("code")) return;
  auto& e = r.Erros.New();
  e.Codigo = TextoFilho(raiz, "code");
  e.Descricao = TextoFilho(raiz, "msg");
}

}  // namespace

TNotaFiscal* TNFSeProviderIPM::NotaDoRetorno(TXmlNode* No, const TNFSeWebserviceResponse& Response,
                                                 bool SoPorRps) {
  // The RPS number has priority: when the reply gives one, its lookup is final and the note number
  // is not tried, even if nothing is found. Without an RPS number the note number is used, unless
  // the caller accepts a match by RPS only.
  const std::string rps = TextoFilho(FilhoExato(No, "rps"), "nro_recibo_provisorio");
  auto& notas = Componente().NotasFiscais();
  if (!rps.empty()) return notas.FindByRps(rps);
  if (SoPorRps) return nullptr;
  return Response.NumeroNota.empty() ? nullptr : notas.FindByNFSe(Response.NumeroNota);
}

std::string TNFSeProviderIPM::IncluirDadosNfseNoXml(const std::string& Xml, const TNFSeWebserviceResponse& Response) {
  if (Xml.empty()) return {};
  dfe::TXmlDocument doc;
  doc.LoadFromXml(Xml);
  TXmlNode* nf = FilhoExato(doc.Root(), "nf");
  if (!nf) return {};
  // A zero date means that none was read, and both date and time are then written empty.
  const std::string data = Response.Data == 0 ? std::string() : dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", Response.Data);
  const std::pair<const char*, std::string> campos[] = {
      {"cod_verificador_autenticidade", Response.Protocolo},
      {"link_nfse", Response.Link},
      {"numero_nfse", Response.NumeroNota},
      {"serie_nfse", Response.SerieNota},
      {"data_nfse", data.substr(0, std::min<std::size_t>(10, data.size()))},
      {"hora_nfse", data.size() > 11 ? data.substr(11) : std::string()},
  };
  // All six elements are added before any value is set, so the Find below has an element to return
  // for each name.
  for (const auto& [tag, valor] : campos) nf->AddChild(tag);
  // The first element of each name takes the value: a note that already held them keeps its own place.
  for (const auto& [tag, valor] : campos) nf->Childrens().Find(tag)->SetContent(valor);
  return doc.Xml();
}

void TNFSeProviderIPM::AtualizarNotaComRetorno(TXmlNode* No, TNFSeWebserviceResponse& Response) {
  // The number fallback inside NotaDoRetorno reads Response, so the note data must already be
  // there. A reply that matches no loaded note changes nothing here.
  TNotaFiscal* nota = NotaDoRetorno(No, Response, false);
  if (!nota) return;
  // The XML that was sent is preferred as the base; the stored note XML serves when there is no
  // RPS text. Either one is completed with the reply's data, since this kind of reply does not
  // bring the whole note.
  const std::string xml = nota->XmlRps.empty() ? nota->XmlNfse() : nota->XmlRps;
  const std::string completo = IncluirDadosNfseNoXml(xml, Response);
  if (completo.empty()) return;
  GravarArquivoNota(GuardarXmlNotaRetornada(nota, qv::text::SemDeclaracaoXml(completo)));
}

void TNFSeProviderIPM::LerNotas(TXmlNode* R, TNFSeWebserviceResponse& Response) {
  // A null node gives an empty list, so it ends in the same "X203" as a reply without notes.
  const auto nfses = R ? R->Childrens().FindAll("nfse") : dfe::TXmlNodeArray{};
  if (nfses.empty()) {
    AdicionarErro(Response, "X203");
    return;
  }
  for (auto* n : nfses) {
    // The data is read before the note is searched, because the search may need the number. After
    // the loop the response holds the last note read, while the summaries keep one entry for each.
    if (TXmlNode* nf = FilhoExato(n, "nf")) {
      LerDadosNota(nf, Response);
      Resumir(Response);
    }
    TNotaFiscal* nota = NotaDoRetorno(n, Response, false);
    // Here the reply brings the note itself, so its own element is stored, unlike
    // AtualizarNotaComRetorno, which completes the XML already at hand.
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, n->OuterXml()));
  }
}

void TNFSeProviderIPM::LerNotaConsultada(TXmlNode* Raiz, TNFSeWebserviceResponse& Response, bool SoPorRps) {
  // The note is the reply's root or, where the answer wraps it in "retorno", its "nfse" child.
  TXmlNode* nota = FilhoExato(Raiz, "nf") ? Raiz : FilhoExato(Raiz, "nfse");
  if (!nota) nota = Raiz;
  // Reading comes first for the same reason as in LerNotas: with SoPorRps false, the search can
  // fall back on the number set here.
  LerDadosNota(FilhoExato(nota, "nf"), Response);
  Resumir(Response);
  GravarArquivoNota(GuardarXmlNotaRetornada(NotaDoRetorno(nota, Response, SoPorRps), nota->OuterXml()));
}

void TNFSeProviderIPM::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    // The test looks for the literal text "<nfse>" in the whole reply and decides between notes as
    // elements and note data directly under the root.
    const bool modoNfse = ModoNfse(Response);
    // Messages do not end the reading: a reply that carries an alert next to its note still has
    // the note read and stored.
    ColetarMensagens(raiz, Response, "", "mensagem");
    ColetarTextoPuro(raiz, Response);
    if (modoNfse) return LerNotas(raiz, Response);
    LerDadosNota(raiz, Response);
    Resumir(Response);
    AtualizarNotaComRetorno(raiz, Response);
  });
}

void TNFSeProviderIPM::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    const bool modoNfse = ModoNfse(Response);
    ColetarMensagens(raiz, Response, "", "mensagem");
    // This query can answer with a second message vocabulary. Both calls run, and the one whose
    // elements are absent adds nothing.
    ColetarMensagens(raiz, Response, "ListaMensagemRetorno", "MensagemRetorno");
    ColetarTextoPuro(raiz, Response);
    // A batch query may match by note number when the reply names no RPS; the queries by RPS and
    // by note pass true and match by RPS only.
    if (modoNfse) return LerNotaConsultada(raiz, Response, false);
    LerDadosNota(raiz, Response);
    Resumir(Response);
    AtualizarNotaComRetorno(raiz, Response);
  });
}

void TNFSeProviderIPM::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    const bool modoNfse = ModoNfse(Response);
    ColetarMensagens(raiz, Response, "", "mensagem");
    ColetarTextoPuro(raiz, Response);
    if (modoNfse) return LerNotaConsultada(raiz, Response, true);
    // The note data may stand in an "rps" group or directly under the root.
    TXmlNode* e = FilhoExato(raiz, "rps");
    if (!e) e = raiz;
    LerDadosNota(e, Response);
    // This reply can use other element names for the same data. The alternative name is read only
    // when the usual one left the field empty, so a value already found is never replaced.
    const auto seVazio = [e](std::string& campo, const char* tag) {
      if (campo.empty()) campo = TextoFilho(e, tag);
    };
    seVazio(Response.NumeroNota, "numero_nfe");
    seVazio(Response.SerieNota, "serie_nfe");
    // The first ten characters of the conversion stamp are its date part; the time is not taken.
    if (Response.Data == 0) Response.Data = DataHoraBr(TextoFilho(e, "data_hora_conversao").substr(0, 10), "");
    seVazio(Response.DescSituacao, "situacao");
    seVazio(Response.Protocolo, "codigo_autenticidade");
    // The summary waits until the alternative names have been tried, otherwise it would keep the
    // empty fields.
    Resumir(Response);
    // The root is passed and not the "rps" group, because NotaDoRetorno looks for "rps" as a child
    // of the node it gets.
    AtualizarNotaComRetorno(raiz, Response);
  });
}

void TNFSeProviderIPM::LerRespostaConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    const bool modoNfse = ModoNfse(Response);
    ColetarMensagens(raiz, Response, "", "mensagem");
    ColetarTextoPuro(raiz, Response);
    if (modoNfse) return LerNotaConsultada(raiz, Response, true);
    LerDadosNota(raiz, Response);
    Resumir(Response);
    AtualizarNotaComRetorno(raiz, Response);
  });
}

void TNFSeProviderIPM::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    const bool modoNfse = ModoNfse(Response);
    // The answer may wrap its content in "documentos"; messages and notes are then read from
    // inside it.
    TXmlNode* r = FilhoExato(raiz, "documentos");
    if (!r) r = raiz;
    ColetarMensagens(r, Response, "", "mensagem");
    // The plain-text shape has its two elements directly under the root, so the root is used here
    // instead of the inner node.
    ColetarTextoPuro(raiz, Response);
    if (modoNfse) {
      const auto nfses = r->Childrens().FindAll("nfse");
      // A cancellation can put its messages inside the note element, which the search above does
      // not reach; only the first note is looked into.
      if (!nfses.empty()) ColetarMensagens(nfses.front(), Response, "", "mensagem");
      return LerNotas(r, Response);
    }
    LerDadosNota(r, Response);
    Resumir(Response);
    AtualizarNotaComRetorno(r, Response);
  });
}

// ---- Clients ----------------------------------------------------------------------------------------------

std::string TratarRetornoIPM(const std::string& Retorno) {
  std::string r = Retorno;
  // Only the first 50 characters are examined, in lower case, so "UTF-8" and "utf-8" count alike.
  // A reply without that declaration gets one in front, and the declaration is taken off again
  // before the text is returned.
  const std::string inicio = qv::text::Minusculas(r.substr(0, 50));
  const auto enc = inicio.find("encoding");
  if (enc == std::string::npos || inicio.find("utf-8", enc) == std::string::npos)
    r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + r;

  // Taken as JSON when it has both an opening brace followed by a quote and a string value written
  // straight after its key.
  if (r.find("{\"") != std::string::npos && r.find("\":\"") != std::string::npos) {
    // Parsing starts at the first brace, because a declaration may have just been put in front of
    // the answer.
    const auto ini = r.find('{');
    const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.substr(ini));
    // Text that does not parse, or that lacks a "retorno" object, gives an empty result instead of
    // an exception.
    if (j.is_discarded() || !j.is_object() || !j.contains("retorno") || !j["retorno"].is_object()) return {};
    const auto& ret = j["retorno"];
    // A string is taken without its quotes, null or a missing key gives empty text, and another
    // type gives its JSON text, so a code sent as the number 1 reads as "1".
    const auto texto = [&ret](const char* k) {
      if (!ret.contains(k)) return std::string();
      const auto& v = ret[k];
      return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
    };
    std::string codigo(qv::text::Apara(texto("code")));
    // Brings the code to exactly five characters: "1" gets four zeros and becomes "00001", which
    // ColetarMensagens files as an alert, while a longer code is cut to its first five.
    codigo = codigo.size() >= 5 ? codigo.substr(0, 5) : std::string(5 - codigo.size(), '0') + codigo;
    // Built as markup whose values are escaped: a message text holding "<" stays text.
    return proprio::PreencherModelo(
        "<retorno><mensagem><codigo>%Codigo%</codigo><Mensagem>%Msg%</Mensagem><Correcao></Correcao></mensagem>"
        "</retorno>",
        {{"Codigo", codigo}, {"Msg", unidades::DecodificarEntidades(texto("msg"))}});
  }

  // The body of a SOAP answer, when it is one.
  if (r.find(":Body") != std::string::npos || r.find("<Body") != std::string::npos) {
    dfe::TXmlDocument doc;
    doc.LoadFromXml(r);
    // The Body is found under whatever prefix it has. When the text only mentions one and no such
    // element exists, the answer is kept unchanged.
    TXmlNode* corpo = doc.Root() ? doc.Root()->Childrens().FindAnyNs("Body") : nullptr;
    if (corpo) r = corpo->InnerXml();
  }

  // The HTML page the system appends after its answer is cut off and the answer closed.
  if (const auto html = r.find("<codigo_html>"); html != std::string::npos) {
    // The cut also removes the answer's own closing tag, so it is put back to keep the document
    // well formed.
    r = r.substr(0, html) + "</retorno>";
  } else {
    // The declaration has to go before the test, since its own "<" would make plain text look like
    // markup.
    const std::string semDeclaracao = qv::text::SemDeclaracaoXml(r);
    if (semDeclaracao.find('<') == std::string::npos)
      r = proprio::PreencherModelo("<retorno><msg>%Msg%</msg><code>999</code></retorno>",
                                   {{"Msg", std::string(qv::text::Apara(semDeclaracao))}});
  }
  if (r.find('<') == std::string::npos || r.find('>') == std::string::npos)
    r = proprio::PreencherModelo(
        "<retorno><mensagem><codigo></codigo><Mensagem>%Msg%</Mensagem><Correcao></Correcao></mensagem></retorno>",
        {{"Msg", r}});
  r = qv::text::SemDeclaracaoXml(r);
  r = XmlBase::RemoverEspacosEntreTags(r);
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  // Entities decoded once, then every "&" escaped again, so text holding "&" or "&amp;" reads the same and
  // markup stays markup.
  r = unidades::DecodificarEntidades(r);
  qv::text::TrocaTodos(r, "&", "&amp;");
  return std::string(qv::text::Apara(r));
}

// The operations share one body: the header argument is ignored and the message is posted as it
// is. What sets them apart is the document sent and the address given to the client, not the
// method. The original message is kept in FPMsgOrig before the call.
#define QV_IPM_SERVICO(Classe, Nome)                                                   \
  std::string Classe::Nome(const std::string&, const std::string& AMSG) {              \
    FPMsgOrig = AMSG;                                                                  \
    return Executar("", AMSG, {}, {});                                                 \
  }
QV_IPM_SERVICO(TNFSeXWebserviceIPM, GerarNFSe)
QV_IPM_SERVICO(TNFSeXWebserviceIPM, ConsultarLote)
QV_IPM_SERVICO(TNFSeXWebserviceIPM, ConsultarNFSePorRps)
QV_IPM_SERVICO(TNFSeXWebserviceIPM, ConsultarNFSe)
QV_IPM_SERVICO(TNFSeXWebserviceIPM, Cancelar)
QV_IPM_SERVICO(TNFSeXWebserviceIPM101, GerarNFSe)
QV_IPM_SERVICO(TNFSeXWebserviceIPM101, ConsultarLote)
QV_IPM_SERVICO(TNFSeXWebserviceIPM101, ConsultarNFSe)
QV_IPM_SERVICO(TNFSeXWebserviceIPM101, Cancelar)
#undef QV_IPM_SERVICO

void TNFSeXWebserviceIPM101::IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) {
  // The credentials are the issuer's web service user and password from the configuration.
  // SemAutorizacao has to run before the push, so that it works on the headers already there and
  // not on the one added here.
  const auto& e = FPConfiguracoes.Geral().Emitente;
  SemAutorizacao(Header);
  Header.push_back("Authorization: " + AutorizacaoBasica(e.WSUser, e.WSSenha));
}

}  // namespace nfse::provider
