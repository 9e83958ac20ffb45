/*
 * Connects the common NFS-e provider machinery to the national environment's HTTP service, which
 * takes GET paths or a JSON body carrying XML compressed with GZip and written in Base64. The
 * MontarPedido methods fill Response.ArquivoEnvio; queries also set FpPath and FpMethod at once,
 * while emission and events get theirs in ValidarXmlContraSchema, after the XML has passed the
 * schema. NovoClienteWebService reads both fields, so it has to run after those steps. The
 * LerResposta methods unwrap the reply, store the returned notes and events, and turn exceptions
 * into "X999" errors in Response. The path, verb, key and kind of event query are kept in the
 * provider between building and reading, so one object serves one request at a time.
 */
#include "nfse/provider/nacional/NFSeProviderPadraoNacional.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/nacional/NFSeR_PadraoNacional.h"
#include "nfse/provider/nacional/NFSeW_PadraoNacional.h"
#include "platform/data/Base64.h"
#include "platform/http/Descompactar.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>

namespace nfse::provider {

namespace {

using nlohmann::json;
using abrasf::Filho;
using abrasf::TextoDe;

// A compressed document may not inflate past this: the largest DF-e batch stays far below it.
constexpr std::size_t kLimiteDocumento = 64u << 20;

// This table holds the bare codes and the next one the codes with their descriptions; a regime
// added to one belongs in the other too.
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimes[] = {
    {retNenhum, "0"}, {retCooperativa, "1"}, {retEstimativa, "2"}, {retMicroempresaMunicipal, "3"},
    {retNotarioRegistrador, "4"}, {retISSQNAutonomos, "5"}, {retSociedadeProfissionais, "6"}};
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimesDescricao[] = {
    {retNenhum, "0 - Nenhum"},
    {retCooperativa, "1 - Cooperativa"},
    {retEstimativa, "2 - Estimativa"},
    {retMicroempresaMunicipal, "3 - Microempresa Municipal"},
    {retNotarioRegistrador, "4 - Notário ou Registrador"},
    {retISSQNAutonomos, "5 - Profissional Autônomo"},
    {retSociedadeProfissionais, "6 - Sociedade de Profissionais"}};

// An absent member, a null and a parent that is not an object all give an empty text, so callers
// cannot tell them apart. A string comes without its quotes and any other type as JSON text: 12
// gives "12", true gives "true".
std::string Membro(const json& o, const char* nome) {
  if (!o.is_object()) return {};
  const auto i = o.find(nome);
  if (i == o.end() || i->is_null()) return {};
  return i->is_string() ? i->get<std::string>() : i->dump();
}

// The document a member carries: Base64 once (or `vezes` times), then inflated; empty when there is none.
std::string Desembrulhar(const std::string& b64, int vezes = 1) {
  if (b64.empty()) return {};
  std::string bin = b64;
  // With `vezes` at 2 the first decoding yields Base64 text again; only the bytes of the last
  // round are handed on to be inflated.
  for (int i = 0; i < vezes; ++i) {
    const auto d = qv::data::base64::Decode(qv::text::Apara(bin));
    if (!d) throw dfe::EDFeException("Conteúdo Base64 inválido");
    bin = *d;
  }
  return qv::platform::DescompactarSeCompactado(bin, kLimiteDocumento);
}

// "yyyy-mm-ddThh:nn:ss" with or without a zone after it; 0 when the text holds no date.
dfe::TDateTime DataIso(const std::string& t) {
  if (t.size() < 10) return 0;
  try {
    // The first 19 characters hold date and time, so a zone after them is dropped and the clock
    // time stays as written: "2026-01-05T10:20:30-03:00" reads as 10:20:30. A text of 10 to 18
    // characters gives the date alone.
    return dfe::ParaDataHora(dfe::Variant(t.substr(0, t.size() >= 19 ? 19 : 10)));
  } catch (const std::exception&) {
    return 0;
  }
}

// "dd/mm/yyyy hh:nn:ss" as the parameters service writes it.
dfe::TDateTime DataBrasileira(const std::string& t) {
  int d = 0, m = 0, a = 0, h = 0, n = 0, s = 0;
  // Three numbers are enough, the time then staying at zero. An ISO text such as "2026-01-05"
  // stops at the first hyphen with one number read and goes to DataIso.
  if (std::sscanf(t.c_str(), "%d/%d/%d %d:%d:%d", &d, &m, &a, &h, &n, &s) < 3) return DataIso(t);
  try {
    return dfe::EncodeDateTime(a, m, d, h, n, s);
  } catch (const std::exception&) {
    return 0;
  }
}

// The child the reading needs: its absence stops the reading with "X999" naming it.
dfe::TXmlNode* Exigir(dfe::TXmlNode* pai, const char* nome) {
  // The result is never null, so calls can be nested to walk down a path such as infNFSe, DPS,
  // infDPS.
  dfe::TXmlNode* n = Filho(pai, nome);
  if (!n) throw dfe::EDFeException(std::string("Elemento ") + nome + " não encontrado no documento retornado");
  return n;
}

// The event's text form has a letter before its digits. Ids and paths take the digits alone, and
// reading a reply puts the "e" back before converting.
std::string DigitosDoEvento(TtpEvento t) { return qv::text::SoDigitos(NFSeXConversao::tpEventoToStr(t)); }

// A key or number the caller gave, as one segment of the path: anything but letters, digits and "-._~" is
// percent-encoded, so no text reaches another resource or adds a query.
std::string Segmento(std::string_view s) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string r;
  // The unsigned type matters: as a negative char, a byte of an accented letter would be invalid
  // for isalnum and would index kHex out of bounds. "/" is 2F in hexadecimal and becomes "%2F".
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      r += static_cast<char>(c);
    } else {
      r += '%';
      r += kHex[c >> 4];
      r += kHex[c & 15];
    }
  }
  return r;
}

std::string TresDigitos(int n) {
  char b[16];
  // Pads to at least three digits: 1 gives "001". A number above 999 keeps all its digits and so
  // lengthens the Id or path it goes into.
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}

}  // namespace

// ---- Defaults and factories -------------------------------------------------------------------------------

void TNFSeProviderPadraoNacional::DefinirPadroes() {
  // The base's defaults come first, since the assignments below replace some of what they set.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.ModoEnvio = meUnitario;
  g.ConsultaLote = false;
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = tfaJson;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarNfseChave = s.ConsultarRps = s.EnviarEvento = s.ConsultarEvento = s.ConsultarDFe =
      s.ConsultarParam = true;
  auto& ws = GetConfigWebServices();
  ws.VersaoDados = "1.00";
  ws.VersaoAtrib = "1.00";
  ws.AtribVerLote = "versao";
  AplicarNameSpaceMensagens(kNameSpacePadraoNacional);
  auto& m = GetConfigMsgDados();
  m.UsarNumLoteConsLote = false;
  m.DadosCabecalho = MontarCabecalho();
  // MontarPedidoEmite passes these two names to the signature, so they have to match the elements
  // of the DPS. The event's pair below likewise names the elements that MontarPedidoEnviarEvento
  // writes.
  m.XmlRps.InfElemento = "infDPS";
  m.XmlRps.DocElemento = "DPS";
  m.EnviarEvento.InfElemento = "infPedReg";
  m.EnviarEvento.DocElemento = "pedRegEvento";
  auto& a = GetConfigAssinar();
  // The flag MontarPedidoEmite tests for single sending, the default mode set above; batch modes
  // look at a.Rps instead.
  a.RpsGerarNFSe = true;
  a.EnviarEvento = true;
  AplicarSchemaUnico("***");
  auto& e = GetConfigSchemas();
  e.GerarNFSe = e.ConsultarNFSe = e.ConsultarNFSeRps = e.ConsultarEvento = "DPS_v1.00.xsd";
  e.EnviarEvento = "pedRegEvento_v1.00.xsd";
  Tabelas().RegimeEspecialTributacao.Linhas = kRegimes;
  Tabelas().RegimeEspecialTributacaoDescricao.Linhas = kRegimesDescricao;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderPadraoNacional::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_PadraoNacional>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderPadraoNacional::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_PadraoNacional>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderPadraoNacional::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = ObterUrlServico(aMetodo);
  // Without a base address the request stops here, with a message that depends on the environment:
  // code 2 is homologação, anything else is worded as production.
  if (url.empty())
    throw dfe::EDFeException(
        Configuracoes().WebServices().AmbienteCodigo() == 2
            ? "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."
            : "Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor.");
  // The client receives the path and verb as they stand now. Created before the request is built,
  // it would carry those of the previous one.
  return std::make_unique<TNFSeXWebservicePadraoNacional>(Componente(), aMetodo, url + FpPath, FpMethod,
                                                              "application/json");
}

// ---- Validation and wrapping --------------------------------------------------------------------------------

void TNFSeProviderPadraoNacional::ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) {
  // Only emission and events send XML. For the other methods ArquivoEnvio holds a path, which no
  // schema describes.
  if (AMetodo != tmGerar && AMetodo != tmEnviarEvento) return;
  // The base method must see the plain XML, so it runs before ArquivoEnvio is replaced by the JSON
  // body.
  TNFSeProviderProprio::ValidarXmlContraSchema(Response, AMetodo);
  // After a schema error nothing is wrapped: ArquivoEnvio stays as XML, and FpPath and FpMethod
  // keep their earlier values.
  if (Response.Erros.Count() > 0) return;
  const std::string xml = TrocarQuebraDeLinha(Response.ArquivoEnvio, "");
  const std::string b64 = qv::data::base64::Encode(dfe::CompactarGZip(xml));
  nlohmann::ordered_json corpo;
  if (AMetodo == tmGerar) {
    corpo["dpsXmlGZipB64"] = b64;
    FpPath = "/nfse";
  } else {
    corpo["pedidoRegistroEventoXmlGZipB64"] = b64;
    // FpChave was left by MontarPedidoEnviarEvento, because by now the key exists only inside the
    // XML text.
    FpPath = "/nfse/" + Segmento(FpChave) + "/eventos";
  }
  Response.ArquivoEnvio = corpo.dump();
  FpMethod = "POST";
}

void TNFSeProviderPadraoNacional::ColetarMensagensJson(const json& Raiz, TNFSeWebserviceResponse& Response,
                                                           const std::string& Nome) {
  auto lerObjeto = [](const json& o, TNFSeEventoCollection& lista) {
    if (!o.is_object()) return;
    // The capitalised names are tried before the lower-case ones, and the first spelling with a
    // code wins; the return keeps an object from being listed twice. An object without a code in
    // either spelling is passed over.
    for (const auto& [codigo, descricao, complemento] :
         {std::tuple{"Codigo", "Descricao", "Complemento"}, std::tuple{"codigo", "descricao", "complemento"}}) {
      const std::string c = Membro(o, codigo);
      if (c.empty()) continue;
      auto& item = lista.New();
      item.Codigo = c;
      item.Descricao = Membro(o, descricao);
      item.Correcao = Membro(o, complemento);
      return;
    }
  };
  // The member may be a list of messages or a single message object; both end in lerObjeto, which
  // ignores whatever is not an object.
  auto lerMembro = [&](const std::string& nome, TNFSeEventoCollection& lista) {
    if (!Raiz.is_object()) return;
    const auto i = Raiz.find(nome);
    if (i == Raiz.end()) return;
    if (i->is_array())
      for (const auto& o : *i) lerObjeto(o, lista);
    else
      lerObjeto(*i, lista);
  };
  // JSON names are case-sensitive, hence the several spellings. Nome must differ from the two
  // fixed names, or the same messages would be added twice.
  for (const std::string& nome : {Nome, std::string("erros"), std::string("erro")}) lerMembro(nome, Response.Erros);
  for (const char* nome : {"Alertas", "alertas"}) lerMembro(nome, Response.Alertas);
}

bool TNFSeProviderPadraoNacional::IniciarLeitura(TNFSeWebserviceResponse& Response, json& Raiz) {
  // Only an empty reply returns false. A reply that lists errors returns true with Sucesso false,
  // and the caller goes on reading whatever else it holds.
  if (Response.ArquivoRetorno.empty()) {
    AdicionarErro(Response, "X201");
    Response.Sucesso = false;
    return false;
  }
  Raiz = qv::text::LeJsonExterno(Response.ArquivoRetorno, "A resposta do Ambiente Nacional da NFS-e");
  ColetarMensagensJson(Raiz, Response, "Erros");
  // Alerts do not count against success, only the errors collected up to this point.
  Response.Sucesso = Response.Erros.Count() == 0;
  return true;
}

// ---- Emission -------------------------------------------------------------------------------------------------

void TNFSeProviderPadraoNacional::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  auto& notas = Componente().NotasFiscais();
  const int n = static_cast<int>(notas.Count());
  if (n < 1) AdicionarErro(Response, "X002");
  if (n > Response.MaxRps) {
    auto& e = Response.Erros.New();
    e.Codigo = "X003";
    e.Descricao = "Conjunto de DPS transmitidos (máximo de " + std::to_string(Response.MaxRps) + " DPS)" +
                  " excedido. Quantidade atual: " + std::to_string(n);
  }
  // Both count checks run before this exit, so no XML is generated or signed for a set that is
  // refused.
  if (Response.Erros.Count() > 0) return;
  const auto& a = GetConfigAssinar();
  const auto& m = GetConfigMsgDados();
  const bool lote = Response.ModoEnvio == meLoteAssincrono || Response.ModoEnvio == meLoteSincrono;
  // Each mode has its own flag: a.Rps for the two batch modes, a.RpsGerarNFSe for single sending.
  // Any other mode goes out unsigned.
  const bool assina = (a.Rps && lote) || (a.RpsGerarNFSe && Response.ModoEnvio == meUnitario);
  const std::string idAttr = a.IncluirURI ? GetConfigGeral().Identificador : "ID";
  std::string envio;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    auto& nota = notas[i];
    nota.GerarXML();
    // Encoding and line breaks are settled before signing; changing the signed content afterwards
    // would no longer match its digest.
    nota.XmlRps = TrocarQuebraDeLinha(ConverterXmlParaUTF8(nota.XmlRps), "");
    if (assina) {
      VerificarValidadeCertificado();
      nota.XmlRps = Componente().SSL().Assinar(nota.XmlRps, m.XmlRps.DocElemento, m.XmlRps.InfElemento, "", "", "",
                                               idAttr, "");
    }
    // Saved after the signature, so the file holds the same text that is sent.
    GravarArquivoRps(nota);
    envio += nota.XmlRps;
  }
  Response.ArquivoEnvio = envio;
}

void TNFSeProviderPadraoNacional::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  try {
    json raiz;
    if (!IniciarLeitura(Response, raiz)) return;
    // A first value from the JSON envelope; once the note has been opened, its own dhProc replaces
    // it.
    Response.Data = DataIso(Membro(raiz, "dataHoraProcessamento"));
    Response.idNota = Membro(raiz, "idDPS");
    // The identifier is accepted under two spellings, the second tried only when the first gave
    // nothing.
    if (Response.idNota.empty()) Response.idNota = Membro(raiz, "idDps");
    // Link receives the access key itself, not an address.
    Response.Link = Membro(raiz, "chaveAcesso");
    const std::string xml = Desembrulhar(Membro(raiz, "nfseXmlGZipB64"));
    // A reply without its note is no success, whatever the service listed (or did not).
    if (xml.empty()) {
      AdicionarErro(Response, "X203");
      Response.Sucesso = false;
      return;
    }
    dfe::TXmlDocument doc;
    doc.LoadFromXml(xml);
    auto* inf = Exigir(doc.Root(), "infNFSe");
    Response.NumeroNota = TextoDe(inf, "nNFSe");
    Response.Data = DataIso(TextoDe(inf, "dhProc"));
    // The number of the DPS embedded in the returned note is what ties the reply to a note in the
    // component's list.
    const std::string nDPS = TextoDe(Exigir(Exigir(inf, "DPS"), "infDPS"), "nDPS");
    auto& nota = GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(nDPS), doc.Root()->OuterXml());
    GravarArquivoNota(nota);
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X999", e.what());
  }
}

// ---- Queries of a DPS and of an NFS-e ------------------------------------------------------------------------

void TNFSeProviderPadraoNacional::Consultar(TNFSeWebserviceResponse& Response, std::string Path) {
  FpPath = std::move(Path);
  FpMethod = "GET";
  // A GET has no body, so the path stands as the request's text. Path was moved from above, which
  // is why FpPath is read here.
  Response.ArquivoEnvio = FpPath;
}

void TNFSeProviderPadraoNacional::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) {
    AdicionarErro(Response, "X126");
    return;
  }
  Consultar(Response, "/dps/" + Segmento(Response.NumeroRps));
}

void TNFSeProviderPadraoNacional::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  try {
    json raiz;
    if (!IniciarLeitura(Response, raiz)) return;
    Response.Data = DataIso(Membro(raiz, "dataHoraProcessamento"));
    // In this query idNota receives the NFS-e's access key, whereas emission stores the DPS's
    // identifier in the same field.
    Response.idNota = Membro(raiz, "chaveAcesso");
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X999", e.what());
  }
}

void TNFSeProviderPadraoNacional::MontarPedidoConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.ChaveNFSe.empty()) {
    AdicionarErro(Response, "X118");
    return;
  }
  Response.Metodo = tmConsultarNFSePorChave;
  // The same key addresses two resources, the printable document for trPDF and the note's XML for
  // any other kind of return.
  Consultar(Response, (inf.tpRetorno == trPDF ? "/danfse/" : "/nfse/") + Segmento(inf.ChaveNFSe));
}

void TNFSeProviderPadraoNacional::LerRespostaConsultaNFSePorChave(TNFSeConsultaNFSeResponse& Response) {
  try {
    // Checked here as well as in IniciarLeitura, because the PDF branch below never reaches that
    // method.
    if (Response.ArquivoRetorno.empty()) {
      AdicionarErro(Response, "X201");
      Response.Sucesso = false;
      return;
    }
    const auto& inf = *Response.InfConsultaNFSe;
    // The PDF arrives as the reply itself, not inside JSON, so it is written to its file before
    // any attempt to parse.
    if (inf.tpRetorno == trPDF) {
      GravarArquivoPdfNFSe(inf.ChaveNFSe, Response.ArquivoRetorno);
      return;
    }
    json raiz;
    if (!IniciarLeitura(Response, raiz)) return;
    Response.Data = DataIso(Membro(raiz, "dataHoraProcessamento"));
    const std::string xml = Desembrulhar(Membro(raiz, "nfseXmlGZipB64"));
    if (xml.empty()) {
      AdicionarErro(Response, "X203");
      return;
    }
    dfe::TXmlDocument doc;
    doc.LoadFromXml(xml);
    const std::string nDPS = TextoDe(Exigir(Exigir(Exigir(doc.Root(), "infNFSe"), "DPS"), "infDPS"), "nDPS");
    auto& nota = GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(nDPS), doc.Root()->OuterXml());
    GravarArquivoNota(nota);
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X999", e.what());
  }
}

// ---- Events ---------------------------------------------------------------------------------------------------

void TNFSeProviderPadraoNacional::MontarPedidoEnviarEvento(TNFSeEnviarEventoResponse& Response) {
  auto& e = Response.InfEvento.pedRegEvento;
  if (e.chNFSe.empty()) {
    AdicionarErro(Response, "X004");
    return;
  }
  // Key, event digits and three-digit order number make the Id: a 50-digit key, a six-digit event
  // code and order 1 give 59 digits ending in "001". The "PRE" before them is added only in the
  // XML attribute.
  e.ID = e.chNFSe + DigitosDoEvento(e.tpEvento) + TresDigitos(e.nPedRegEvento);
  const std::string cnpj = qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ);
  // A CNPJ has 14 digits and a CPF 11, so more than 13 selects the CNPJ element.
  const std::string autor = cnpj.size() > 13 ? "<CNPJAutor>" + cnpj + "</CNPJAutor>" : "<CPFAutor>" + cnpj + "</CPFAutor>";
  // Escapes the value, so a reason typed with "&" or "<" keeps the XML well formed. The element
  // name goes in as given and must come from the program.
  auto el = [](const char* nome, const std::string& v) {
    return std::string("<") + nome + ">" + qv::text::EscapaHtml(v) + "</" + nome + ">";
  };
  std::string conteudo;
  // The reason's fields depend on the event: a substitution adds the key of the replacing note,
  // and the three rejections wrap theirs in infRej. Types without a case send only their
  // description.
  switch (e.tpEvento) {
    case teCancelamento:
    case teAnaliseParaCancelamento:
      conteudo = el("cMotivo", std::to_string(e.cMotivo)) + el("xMotivo", e.xMotivo);
      break;
    case teCancelamentoSubstituicao:
      conteudo = el("cMotivo", std::to_string(e.cMotivo)) + el("xMotivo", e.xMotivo) + el("chSubstituta", e.chSubstituta);
      break;
    case teRejeicaoPrestador:
    case teRejeicaoTomador:
    case teRejeicaoIntermediario:
      conteudo = "<infRej>" + el("cMotivo", std::to_string(e.cMotivo)) + el("xMotivo", e.xMotivo) + "</infRej>";
      break;
    default: break;
  }
  // The event's text form, letter included, is the name of the element that wraps the description
  // and the reason.
  const std::string codigo = NFSeXConversao::tpEventoToStr(e.tpEvento);
  const std::string uf = Configuracoes().WebServices().UF();
  // ValidarXmlContraSchema later checks this text against the event's schema, so the names and
  // nesting of the elements have to agree with it.
  const std::string xml =
      "<pedRegEvento xmlns=\"" + GetConfigMsgDados().EnviarEvento.xmlns + "\" versao=\"" +
      GetConfigWebServices().VersaoAtrib + "\"><infPedReg Id=\"PRE" + qv::text::EscapaHtml(e.ID) + "\">" +
      el("tpAmb", std::to_string(e.tpAmb)) +
      el("verAplic", e.verAplic) +
      el("dhEvento", dfeAuxiliar::DataHoraComFuso(e.dhEvento, uf, dfeAuxiliar::ObterTimeZoneConf())) + autor +
      el("chNFSe", e.chNFSe) + el("nPedRegEvento", TresDigitos(e.nPedRegEvento)) + "<" + codigo + ">" +
      el("xDesc", NFSeXConversao::tpEventoToDesc(e.tpEvento)) + conteudo + "</" + codigo + "></infPedReg></pedRegEvento>";
  Response.ArquivoEnvio = TrocarQuebraDeLinha(ConverterXmlParaUTF8(xml), "");
  // Kept for ValidarXmlContraSchema, which builds the event's path from it.
  FpChave = e.chNFSe;
  GravarArquivoEvento(e.ID + "-pedRegEvento", Response.ArquivoEnvio);
}

// Shared by the event reply, the event query and the DF-e distribution. Each call overwrites the
// event fields of Response, so after a list they describe the last event read. Its exceptions go
// up to the caller, which records them.
void TNFSeProviderPadraoNacional::LerDocumentoEvento(TNFSeWebserviceResponse& Response, const std::string& Xml) {
  dfe::TXmlDocument doc;
  doc.LoadFromXml(Xml);
  auto* v = Exigir(doc.Root(), "infEvento");
  const auto* id = v->Attributes().Items("Id");
  // Digits only, so the letters before the number drop out; an absent Id gives an empty text.
  const std::string d = qv::text::SoDigitos(id ? id->Content() : std::string());
  Response.idEvento = d;
  Response.nSeqEvento = abrasf::CodigoNumerico(TextoDe(v, "nSeqEvento"));
  Response.Data = DataIso(TextoDe(v, "dhProc"));
  bool ok = false;
  // The event code follows the 50-digit key, so it is taken from the 51st to the 56th digit and
  // given back its "e". An Id with 50 digits or fewer leaves the "e" alone.
  Response.tpEvento = NFSeXConversao::StrTotpEvento(ok, "e" + (d.size() > 50 ? d.substr(50, 6) : std::string()));
  Response.idNota = TextoDe(Exigir(Exigir(v, "pedRegEvento"), "infPedReg"), "chNFSe");
  GravarArquivoEvento(d + "-procEveNFSe", Xml);
}

void TNFSeProviderPadraoNacional::LerRespostaEnviarEvento(TNFSeEnviarEventoResponse& Response) {
  try {
    json raiz;
    if (!IniciarLeitura(Response, raiz)) return;
    Response.Data = DataIso(Membro(raiz, "dataHoraProcessamento"));
    const std::string b64 = Membro(raiz, "eventoXmlGZipB64");
    // A reply without a document adds no error here, since the messages of a refusal were already
    // collected by IniciarLeitura. A document that is present but unwraps to nothing is reported
    // below.
    if (b64.empty()) return;
    const std::string xml = Desembrulhar(b64);
    if (xml.empty()) {
      AdicionarErro(Response, "X211");
      return;
    }
    LerDocumentoEvento(Response, xml);
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X999", e.what());
  }
}

void TNFSeProviderPadraoNacional::MontarPedidoConsultarEvento(TNFSeConsultarEventoResponse& Response) {
  if (Response.ChaveNFSe.empty()) {
    AdicionarErro(Response, "X118");
    return;
  }
  std::string path = "/nfse/" + Segmento(Response.ChaveNFSe) + "/eventos";
  // The path narrows in steps: all events of the note, those of one type, or one event by type and
  // number. A number other than zero decides first and takes the type along, so number 1 ends the
  // path in "/001".
  if (Response.nSeqEvento != 0) {
    // Remembered until the reply is read, where it sets how many times the document is decoded.
    FpTipoConsultaEvento = 3;
    path += "/" + DigitosDoEvento(Response.tpEvento) + "/" + TresDigitos(Response.nSeqEvento);
  } else if (Response.tpEvento == teNenhum) {
    FpTipoConsultaEvento = 1;
  } else {
    FpTipoConsultaEvento = 2;
    path += "/" + DigitosDoEvento(Response.tpEvento);
  }
  Consultar(Response, path);
}

void TNFSeProviderPadraoNacional::LerRespostaConsultarEvento(TNFSeConsultarEventoResponse& Response) {
  try {
    json raiz;
    if (!IniciarLeitura(Response, raiz)) return;
    Response.Data = DataIso(Membro(raiz, "dataHoraProcessamento"));
    const auto i = raiz.find("eventos");
    // A missing list, or one that is not an array, ends the reading without an error of its own.
    if (i == raiz.end() || !i->is_array()) return;
    for (const auto& ev : *i) {
      // The summary is added before the document is unwrapped, so it remains in the list even when
      // the document turns out unreadable.
      auto& r = Response.Resumos.New();
      r.ChaveDFe = Membro(ev, "chaveAcesso");
      bool ok = false;
      r.TipoDoc = "Evento de " + NFSeXConversao::tpEventoToDesc(
                                     NFSeXConversao::StrTotpEvento(ok, "e" + Membro(ev, "tipoEvento")));
      // The query of one single event is decoded from Base64 twice, the others once. The number
      // comes from the last request built, so the reply must be read before this object builds
      // another event query.
      const std::string xml = Desembrulhar(Membro(ev, "arquivoXml"), FpTipoConsultaEvento == 3 ? 2 : 1);
      // An empty document ends the whole list, as does invalid Base64, which throws outside the
      // inner try. A document that unwraps but cannot be read only adds its error, and the loop
      // goes on.
      if (xml.empty()) {
        AdicionarErro(Response, "X203");
        return;
      }
      try {
        LerDocumentoEvento(Response, xml);
      } catch (const std::exception& e) {
        AdicionarErro(Response, "X999", e.what());
      }
    }
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X999", e.what());
  }
}

// ---- DF-e distribution ---------------------------------------------------------------------------------------

void TNFSeProviderPadraoNacional::MontarPedidoConsultarDFe(TNFSeConsultarDFeResponse& Response) {
  // With a key the query asks for the events of that note, without one for the documents at the
  // given NSU. The capitals differ from the other paths here and should stay, as a server may tell
  // them apart.
  Consultar(Response, !Response.ChaveNFSe.empty() ? "/NFSe/" + Segmento(Response.ChaveNFSe) + "/Eventos"
                                                  : "/DFe/" + std::to_string(Response.NSU));
}

void TNFSeProviderPadraoNacional::LerRespostaConsultarDFe(TNFSeConsultarDFeResponse& Response) {
  try {
    json raiz;
    if (!IniciarLeitura(Response, raiz)) return;
    // The members of this reply start with a capital letter, unlike those of the other queries,
    // and a lookup in the wrong case gives an empty text.
    Response.Data = DataIso(Membro(raiz, "DataHoraProcessamento"));
    Response.Situacao = Membro(raiz, "StatusProcessamento");
    // Any other status leaves Resumos as it was and adds no error; the caller sees the reason in
    // Situacao.
    if (Response.Situacao != "DOCUMENTOS_LOCALIZADOS") return;
    const auto i = raiz.find("LoteDFe");
    if (i == raiz.end() || !i->is_array()) return;
    for (const auto& item : *i) {
      auto& r = Response.Resumos.New();
      r.NSU = abrasf::CodigoNumerico(Membro(item, "NSU"));
      r.ChaveDFe = Membro(item, "ChaveAcesso");
      r.TipoDoc = Membro(item, "TipoDocumento");
      const std::string xml = Desembrulhar(Membro(item, "ArquivoXml"));
      if (xml.empty()) {
        AdicionarErro(Response, "X203");
        return;
      }
      try {
        // Whatever is not typed "NFSE" is read as an event.
        if (r.TipoDoc != "NFSE") {
          LerDocumentoEvento(Response, xml);
          continue;
        }
        dfe::TXmlDocument doc;
        doc.LoadFromXml(xml);
        auto* p = Exigir(Exigir(Exigir(doc.Root(), "infNFSe"), "DPS"), "infDPS");
        auto* prest = Filho(p, "prest");
        std::string documento = TextoDe(prest, "CNPJ");
        // The provider is identified by its CNPJ, or by its CPF when there is none.
        if (documento.empty()) documento = TextoDe(prest, "CPF");
        // A distributed batch may hold notes of several providers and series, where a DPS number
        // alone can repeat, so the search takes all three.
        auto* achada = Componente().NotasFiscais().FindByCnpjCpfSerieRps(documento, TextoDe(p, "serie"),
                                                                         TextoDe(p, "nDPS"));
        GravarArquivoNota(GuardarXmlNotaRetornada(achada, doc.Root()->OuterXml()));
      } catch (const std::exception& e) {
        AdicionarErro(Response, "X999", e.what());
      }
    }
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X999", e.what());
  }
}

// ---- Municipal parameters ------------------------------------------------------------------------------------

void TNFSeProviderPadraoNacional::MontarPedidoConsultarParam(TNFSeConsultarParamResponse& Response) {
  const std::string d = qv::text::SoDigitos(Response.CodigoServico) + std::string(9, '0');
  const std::string servico = d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 2) + "." + d.substr(6, 3);
  // The month comes first: 5 March 2026 is written "03-05-2026".
  const std::string competencia = dfe::FormatDateTime("mm-dd-yyyy", Response.Competencia);
  std::string cauda;
  // Each kind of parameter has its own tail: the agreement needs neither service nor date, the
  // rate history no date, and the withholdings no service.
  switch (Response.tpParamMunic) {
    case pmAliquota: cauda = "/" + servico + "/" + competencia + "/aliquota"; break;
    case pmHistoricoAliquota: cauda = "/" + servico + "/historicoaliquotas"; break;
    case pmConvenio: cauda = "/convenio"; break;
    case pmRegimesEspeciais: cauda = "/" + servico + "/" + competencia + "/regimes_especiais"; break;
    case pmRetencoes: cauda = "/" + competencia + "/retencoes"; break;
    // The benefit number is free text from the caller, so it alone passes through Segmento; the
    // other parts are digits or dates formatted here.
    case pmBeneficios: cauda = "/" + Segmento(Response.NumeroBeneficio) + "/" + competencia + "/beneficio"; break;
  }
  Consultar(Response, "/parametros_municipais/" + std::to_string(Response.CodigoMunicipio) + cauda);
}

void TNFSeProviderPadraoNacional::LerRespostaConsultarParam(TNFSeConsultarParamResponse& Response) {
  try {
    json raiz;
    if (!IniciarLeitura(Response, raiz)) return;
    Response.Data = DataBrasileira(Membro(raiz, "dataHoraProcessamento"));
    auto& linhas = Response.Parametros;
    // Emptied first, so a Response used again does not mix the lines of two queries.
    linhas.clear();
    linhas.push_back("Mensagem: " + Membro(raiz, "mensagem"));
    // Gives nullptr for a member that is absent or not an object, and the groups below are then
    // skipped. The pointer leads into raiz and is valid only while raiz lives unchanged.
    auto objeto = [](const json& pai, const char* nome) -> const json* {
      if (!pai.is_object()) return nullptr;
      const auto i = pai.find(nome);
      return i != pai.end() && i->is_object() ? &*i : nullptr;
    };
    auto lista = [](const json& pai, const std::string& nome) -> const json* {
      if (!pai.is_object()) return nullptr;
      const auto i = pai.find(nome);
      return i != pai.end() && i->is_array() ? &*i : nullptr;
    };
    // Appends the periods of a "hist" list, if there is one. Parametros is a flat list, so these
    // lines belong to whatever was written just before them.
    auto historico = [&](const json& o) {
      if (const json* h = lista(o, "hist"))
        for (const auto& e : *h) {
          linhas.push_back("Data Inicial: " + Membro(e, "dtIni"));
          linhas.push_back("Data Final: " + Membro(e, "dtFim"));
        }
    };
    if (const json* a = objeto(raiz, "aliquotas")) {
      // The reply's rates are looked up under the dotted service code, which has to be formed
      // exactly as in MontarPedidoConsultarParam; under any other form the list is not found and
      // no rate line is written.
      const std::string d = qv::text::SoDigitos(Response.CodigoServico) + std::string(9, '0');
      const std::string servico = d.substr(0, 2) + "." + d.substr(2, 2) + "." + d.substr(4, 2) + "." + d.substr(6, 3);
      if (const json* l = lista(*a, servico))
        for (const auto& e : *l) {
          linhas.push_back("Alíquota: " + Membro(e, "aliq"));
          linhas.push_back("Data Inicial: " + Membro(e, "dtIni"));
        }
    }
    if (const json* c = objeto(raiz, "parametrosConvenio")) {
      linhas.push_back("Aderente ao Ambiente Nacional: " + Membro(*c, "aderenteAmbienteNacional"));
      linhas.push_back("Aderente ao Emissor Nacional: " + Membro(*c, "aderenteEmissorNacional"));
      linhas.push_back("Aderente ao MAN: " + Membro(*c, "aderenteMAN"));
      linhas.push_back("orig Cad: " + Membro(*c, "origCad"));
      linhas.push_back("Permite Aproveitamento de Créditos: " + Membro(*c, "permiteAproveitametoDeCreditos"));
    }
    // The group has three independent parts, art6, retMun and respTrib, and a missing one does not
    // stop the others. In retMun each entry may list services, each with its own periods.
    if (const json* r = objeto(raiz, "retencoes")) {
      // A reply without art6 reads the rest of the group as it comes.
      if (const json* art6 = objeto(*r, "art6")) {
        linhas.push_back("Habilitado: " + Membro(*art6, "habilitado"));
        historico(*art6);
      }
      if (const json* l = lista(*r, "retMun"))
        for (const auto& e : *l) {
          linhas.push_back("Descrição: " + Membro(e, "desc"));
          linhas.push_back("Data Inicial: " + Membro(e, "dtIni"));
          linhas.push_back("Data Final: " + Membro(e, "dtFim"));
          if (const json* s = lista(e, "serv"))
            for (const auto& sv : *s) {
              linhas.push_back("Código: " + Membro(sv, "codigo"));
              historico(sv);
            }
        }
      if (const json* l = lista(*r, "respTrib"))
        for (const auto& e : *l) {
          linhas.push_back("Tipo Inscrição: " + Membro(e, "tpInsc"));
          linhas.push_back("Inscrição: " + Membro(e, "insc"));
          historico(e);
        }
    }
  } catch (const std::exception& e) {
    AdicionarErro(Response, "X999", e.what());
  }
}

// ---- Client ---------------------------------------------------------------------------------------------------

std::string TNFSeXWebservicePadraoNacional::Chamar(const std::string& AMSG) {
  // The path and verb came with the constructor, so all operations share this one call and differ
  // only in the message.
  FPMsgOrig = AMSG;
  return Executar("", AMSG, {}, {});
}

// Each service method ignores its first argument and sends the message alone, so the generated
// bodies differ only in name.
#define QV_NFSE_NACIONAL_SERVICO(Nome)                                                                   \
  std::string TNFSeXWebservicePadraoNacional::Nome(const std::string&, const std::string& AMSG) {    \
    return Chamar(AMSG);                                                                                 \
  }
QV_NFSE_NACIONAL_SERVICO(GerarNFSe)
QV_NFSE_NACIONAL_SERVICO(ConsultarNFSePorChave)
QV_NFSE_NACIONAL_SERVICO(ConsultarNFSePorRps)
QV_NFSE_NACIONAL_SERVICO(EnviarEvento)
QV_NFSE_NACIONAL_SERVICO(ConsultarEvento)
QV_NFSE_NACIONAL_SERVICO(ConsultarDFe)
QV_NFSE_NACIONAL_SERVICO(ConsultarParam)
#undef QV_NFSE_NACIONAL_SERVICO

namespace nacional {

void RegistrarPadraoNacional() {
  // The provider can be created by this name only after this function has run; the text has to
  // match the name it is requested by. Each call of the factory creates a provider for the engine
  // it is given.
  TNFSeXProviderManager::RegistrarFabrica(
      "TNFSeProviderPadraoNacional", [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
        return TNFSeXProvider::Criar<TNFSeProviderPadraoNacional>(&o);
      });
}

}  // namespace nacional

}  // namespace nfse::provider
