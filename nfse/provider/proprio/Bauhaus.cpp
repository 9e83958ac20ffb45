/*
 * Writes a service note as one JSON object, reads such objects back and drives a REST service with
 * them. The request builders not only produce the body but also leave the HTTP method and the
 * address suffix in the provider, and the client is created from these, so a request must be built
 * before its client. Replies share one path: it checks for an error message first and passes
 * DadosNfse on to the reader of each service only if there is none. The authorization key goes
 * into the header of the calls.
 */
#include "nfse/provider/proprio/Bauhaus.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/JsonProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using proprio::Json;
using proprio::NumeroJson;
using proprio::TextoJson;
using qv::data::Currency;

// Codes and numbers held as text go out as JSON numbers, so leading zeros disappear: a Cep of
// "01310100" is sent as 1310100.
long long Inteiro(const std::string& s) { return proprio::InteiroJson(s); }

// An unset date (0 or below) becomes an empty string, so the member is still present in the JSON
// but carries no false date.
std::string DataJson(dfe::TDateTime d) { return d <= 0 ? std::string() : dfe::FormatDateTime("yyyy-mm-dd", d); }

Currency MoedaJson(const Json& o, const char* k) { return Currency::FromDouble(NumeroJson(o, k)); }

// The qualified name is required: a bare DataJson would find the function above, which formats a
// date instead of reading one.
dfe::TDateTime DataDeJson(const Json& o, const char* k) { return proprio::DataJson(o, k); }

}  // namespace

// ---- Layout ------------------------------------------------------------------------------------------------

bool TNFSeW_Bauhaus::GerarXml() {
  // Assembles the note from nested objects and leaves the finished text as a single entry in
  // LinhasTxt; the XML document stays empty. It returns true without checking the content, so
  // missing values travel as empty texts or zeros.
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  // The result is appended at the end, so without this a second call would leave two JSON
  // documents in the list.
  LinhasTxt().clear();
  const auto& n = NFSe;
  const auto& v = n.Servico.Valores;
  const auto& t = n.Tomador;
  Json nota;
  nota["MunicipioPrestacao"] = Inteiro(n.Servico.CodigoMunicipio);
  nota["NaturezaOperacao"] = Inteiro(NFSeXConversao::NaturezaOperacaoToStr(n.NaturezaOperacao));
  // Only stRetencao gives "S"; the other values of the field are sent as "N".
  nota["IssRetido"] = v.IssRetido == stRetencao ? "S" : "N";
  nota["Observacoes"] = n.OutrasInformacoes;
  nota["Atividade"] = {{"Codigo", Inteiro(n.Servico.CodigoTributacaoMunicipio)}, {"CodigoCnae", n.Servico.CodigoCnae}};
  // The double braces make an object with one member, not an array.
  nota["Prestador"] = {{"InscricaoMunicipal", qv::text::SoDigitos(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal)}};
  Json tomador;
  const auto tipo = t.IdentificacaoTomador.Tipo;
  // "J" is the default: a type other than tpPF and tpPJforaPais, an unset one included, is
  // declared as a company.
  tomador["TipoPessoa"] = tipo == tpPF ? "F" : tipo == tpPJforaPais ? "E" : "J";
  tomador["NrDocumento"] = t.IdentificacaoTomador.CpfCnpj;
  tomador["RazaoSocial"] = t.RazaoSocial;
  Json endereco;
  endereco["Logradouro"] = t.Endereco.Endereco;
  endereco["Numero"] = t.Endereco.Numero;
  endereco["Complemento"] = t.Endereco.Complemento;
  endereco["Bairro"] = t.Endereco.Bairro;
  endereco["Municipio"] = Inteiro(t.Endereco.CodigoMunicipio);
  endereco["Cep"] = Inteiro(t.Endereco.CEP);
  tomador["Endereco"] = endereco;
  Json contato;
  contato["Telefone"] = t.Contato.Telefone;
  contato["Email"] = t.Contato.Email;
  tomador["Contato"] = contato;
  nota["Tomador"] = tomador;
  Json rps;
  rps["Numero"] = Inteiro(n.IdentificacaoRps.Numero);
  rps["Serie"] = Inteiro(n.IdentificacaoRps.Serie);
  // Constant, whatever RPS type the note itself has.
  rps["Tipo"] = 1;
  rps["DataEmissao"] = DataJson(n.DataEmissaoRps);
  nota["Rps"] = rps;
  // Created as an array on purpose: a note without items then gives [], whereas an untouched Json
  // value would be written as null.
  Json servicos = Json::array();
  for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
    const auto& s = n.Servico.ItemServico[i];
    Json item;
    item["Unidade"] = s.Unidade;
    item["Quantidade"] = s.Quantidade;
    item["Descricao"] = s.Descricao;
    item["ValorUnitario"] = s.ValorUnitario.ToDouble();
    servicos.push_back(item);
  }
  nota["Servicos"] = servicos;
  Json valores;
  valores["ValorServicos"] = v.ValorServicos.ToDouble();
  valores["ValorDeducoes"] = v.ValorDeducoes.ToDouble();
  valores["ValorOutrasDeducoes"] = 0;
  valores["ValorPis"] = v.ValorPis.ToDouble();
  valores["ValorCofins"] = v.ValorCofins.ToDouble();
  valores["ValorInss"] = v.ValorInss.ToDouble();
  valores["ValorIr"] = v.ValorIr.ToDouble();
  valores["ValorCsll"] = v.ValorCsll.ToDouble();
  valores["OutrasRetencoes"] = v.OutrasRetencoes.ToDouble();
  valores["DescontoIncondicionado"] = v.DescontoIncondicionado.ToDouble();
  valores["DescontoCondicionado"] = v.DescontoCondicionado.ToDouble();
  valores["BaseCalculo"] = v.BaseCalculo.ToDouble();
  valores["Aliquota"] = v.Aliquota;
  valores["ValorIss"] = v.ValorIss.ToDouble();
  valores["ValorLiquidoNota"] = v.ValorLiquidoNfse.ToDouble();
  valores["ValorTotalTributos"] = v.ValorTotalTributos.ToDouble();
  valores["ValorCredito"] = n.ValorCredito.ToDouble();
  valores["ValorTotalNota"] = v.ValorLiquidoNfse.ToDouble();
  nota["Valores"] = valores;
  // DadosNota is the member by which LerXml recognises an RPS, so the name must be the same in
  // both places.
  LinhasTxt().push_back(Json{{"DadosNota", nota}}.dump());
  return true;
}

// Reads both the JSON of GerarXml and a returned note. Empty text raises an exception; JSON whose
// root lacks the expected member, or has it as something other than an object, gives false with
// only tpXML set. The sections below are optional, and a missing one leaves its fields in NFSe
// unchanged.
bool TNFSeR_Bauhaus::LerXml() {
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo Json não carregado.");
  const Json raiz = qv::text::LeJsonExterno<Json>(Arquivo, "O arquivo da NFS-e");
  // The kind is decided by the name appearing in the text; the check after it then makes sure that
  // it really is an object member of the root.
  const bool nfse = Arquivo.find("DadosNfse") != std::string::npos;
  tpXML = nfse ? txmlNFSe : txmlRPS;
  const char* membro = nfse ? "DadosNfse" : "DadosNota";
  if (!raiz.is_object() || !raiz.contains(membro) || !raiz[membro].is_object()) return false;
  const Json& d = raiz[membro];
  NFSe.Servico.CodigoMunicipio = TextoJson(d, "MunicipioPrestacao");
  if (nfse) {
    NFSe.Numero = TextoJson(d, "NumeroNfse");
    NFSe.CodigoVerificacao = TextoJson(d, "CodigoValidacao");
    std::string link = TextoJson(d, "LinkNfse");
    // Gives the link plain separators: "a=1&amp;b=2" becomes "a=1&b=2".
    qv::text::TrocaTodos(link, "&amp;", "&");
    NFSe.Link = link;
    NFSe.DataEmissao = DataDeJson(d, "DataEmissao");
    if (d.contains("Cancelamento")) {
      NFSe.Situacao = qv::text::LeInteiro<int>(TextoJson(d, "SituacaoNfse")).value_or(0);
      if (NFSe.Situacao == -8) NFSe.SituacaoNfse = snNormal;
      if (NFSe.Situacao == -2) {
        NFSe.SituacaoNfse = snCancelado;
        NFSe.MotivoCancelamento = TextoJson(d, "Motivo");
      }
    }
  }
  NFSe.OutrasInformacoes = TextoJson(d, "Observacoes");
  if (d.contains("Rps")) {
    const Json& r = d["Rps"];
    NFSe.DataEmissaoRps = DataDeJson(r, "DataEmissao");
    NFSe.IdentificacaoRps.Numero = TextoJson(r, "Numero");
    NFSe.IdentificacaoRps.Serie = TextoJson(r, "Serie");
    // Only a returned note fills SeriePrestacao; for an RPS the series stays in IdentificacaoRps
    // alone.
    if (nfse) NFSe.SeriePrestacao = TextoJson(r, "Serie");
  }
  if (d.contains("Tomador")) {
    const Json& t = d["Tomador"];
    auto& tom = NFSe.Tomador;
    tom.RazaoSocial = TextoJson(t, "RazaoSocial");
    std::string doc = qv::text::SoDigitos(TextoJson(t, "NrDocumento"));
    const std::string tipo = TextoJson(t, "TipoPessoa");
    // Types "J" and "2" take the 14 digits of a CNPJ, the others the 11 of a CPF.
    const std::size_t n = tipo == "J" || tipo == "2" ? 14 : 11;
    // Brings the number to exactly n digits. A number that lost its leading zero is filled up on
    // the left, so with n = 11 "1234567890" becomes "01234567890"; a longer one is cut at the end.
    // An absent number therefore turns into zeros, not into an empty text.
    doc = doc.size() >= n ? doc.substr(0, n) : std::string(n - doc.size(), '0') + doc;
    tom.IdentificacaoTomador.CpfCnpj = doc;
    tom.IdentificacaoTomador.Tipo = n == 11 ? tpPF : tpPJdoMunicipio;
  }
  if (d.contains("Valores")) {
    const Json& v = d["Valores"];
    auto& val = NFSe.Servico.Valores;
    // The flag lies beside Valores in d, not inside it, yet is read only when Valores exists.
    // Everything except "N", a missing member included, counts as withheld, the opposite default
    // to that of the writer.
    val.IssRetido = TextoJson(d, "IssRetido") == "N" ? stNormal : stRetencao;
    val.ValorServicos = MoedaJson(v, "ValorServicos");
    val.ValorIss = MoedaJson(v, "ValorIss");
    val.Aliquota = NumeroJson(v, "Aliquota");
  }
  if (d.contains("Servicos") && d["Servicos"].is_array())
    for (const auto& s : d["Servicos"]) {
      // Items are appended to the list without emptying it, so the note should come without items.
      auto& i = NFSe.Servico.ItemServico.New();
      i.Unidade = TextoJson(s, "Unidade");
      i.Descricao = TextoJson(s, "Descricao");
      i.Quantidade = NumeroJson(s, "Quantidade");
      i.ValorUnitario = MoedaJson(s, "ValorUnitario");
    }
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

void TNFSeProviderBauhaus::DefinirPadroes() {
  // Comes first so the settings below replace the general ones.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  // Files and transport are JSON in both directions, which matches the "application/json" given to
  // the client.
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = tfaJson;
  g.Autenticacao().RequerCertificado = false;
  // The key demanded here is what IncluirCabecalhoAutorizacao sends.
  g.Autenticacao().RequerChaveAutorizacao = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarRps = s.ConsultarNfse = s.CancelarNfse = s.SubstituirNfse = true;
  AplicarNameSpaceMensagens("");
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderBauhaus::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Bauhaus>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderBauhaus::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Bauhaus>(*this, aNFSe);
}

// Uses FpPath and FpMethod as the last request builder left them. For a query of RPS 5 the address
// is the configured one followed by "?NumeroRps=5", with GET; for sending and cancelling the
// suffix is empty, with POST.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderBauhaus::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceBauhaus>(Componente(), aMetodo, url + FpPath, FpMethod,
                                                       "application/json");
}

void TNFSeProviderBauhaus::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  // Method and path are set in each builder, because the provider keeps them between calls: after
  // a query, a note would otherwise be sent with GET to the query's address.
  FpMethod = "POST";
  FpPath.clear();
  // Despite the member's name, Xml holds the JSON text made by the writer.
  Response.ArquivoEnvio = Params.Xml;
}

void TNFSeProviderBauhaus::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return proprio::ErroMotor(Response, "X102");
  FpMethod = "GET";
  // The number is the user's text: encoded, so a "/", "?" or "&" in it cannot change the address.
  FpPath = "?NumeroRps=" + qv::platform::urlEncode(Response.NumeroRps);
  // A GET has no body, so the query string itself is recorded as the request text; the client
  // leaves it out of the transmission.
  Response.ArquivoEnvio = FpPath;
}

void TNFSeProviderBauhaus::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  // Number and reason are both required, and the first one missing ends the method before method,
  // path or body are changed.
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  FpMethod = "POST";
  FpPath.clear();
  Json dados;
  dados["Numero"] = Inteiro(inf.NumeroNFSe);
  dados["Cancelamento"] = {{"Motivo", inf.MotCancelamento}};
  dados["Prestador"] = {{"InscricaoMunicipal", Inteiro(qv::text::SoDigitos(Configuracoes().Geral().Emitente.InscMun))}};
  Response.ArquivoEnvio = Json{{"DadosNota", dados}}.dump();
}

namespace {

// The reply's "Message": code from its 6th to 8th characters, text and developer text, details with the
// error list last element first.
void LerMensagensErro(const Json& raiz, TNFSeWebserviceResponse& r) {
  // A reply without a Message object adds no error, and that is the sign for LerJson to go on to
  // the data.
  if (!raiz.is_object() || !raiz.contains("Message") || !raiz["Message"].is_object()) return;
  const Json& m = raiz["Message"];
  auto& e = r.Erros.New();
  const std::string code = TextoJson(m, "Code");
  // The length check is needed because substr throws when the start lies beyond the end. A code of
  // five characters or fewer gives an empty Codigo; "ABCDE123" gives "123".
  e.Codigo = std::string(qv::text::Apara(code.size() > 5 ? code.substr(5, 3) : std::string()));
  // Cuts the trailing "\r" left by joining parts that may be empty, so a message without developer
  // text ends cleanly. The cast matters: isspace is undefined for negative values, which bytes of
  // accented letters can be where char is signed.
  const auto semBrancos = [](std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
  };
  e.Descricao = semBrancos(TextoJson(m, "Message") + "\r" + TextoJson(m, "MessageDev"));
  std::string correcao = TextoJson(m, "Detail") + "\r" + TextoJson(m, "DetailDev") + "\r";
  // An entry that is not a string is added as its JSON text, so no detail is lost when the list
  // holds objects.
  if (m.contains("DetailError") && m["DetailError"].is_array())
    for (auto i = m["DetailError"].rbegin(); i != m["DetailError"].rend(); ++i)
      correcao += (i->is_string() ? i->get<std::string>() : i->dump()) + "\r";
  e.Correcao = semBrancos(correcao);
}

// Common frame for the replies. An empty reply is an error of its own (X201). Exceptions from
// parsing or from ler become an X999 error and do not reach the caller. ler receives the DadosNfse
// object, and only when the reply brought no message.
template <class F>
void LerJson(TNFSeWebserviceResponse& r, F&& ler) {
  if (r.ArquivoRetorno.empty()) {
    proprio::ErroMotor(r, "X201");
    r.Sucesso = false;
    return;
  }
  try {
    const Json raiz = qv::text::LeJsonExterno<Json>(r.ArquivoRetorno, "A resposta do sistema da prefeitura");
    LerMensagensErro(raiz, r);
    if (r.Erros.Count() == 0 && raiz.contains("DadosNfse")) ler(raiz["DadosNfse"]);
  } catch (const std::exception& ex) {
    proprio::ErroMotor(r, "X999", ex.what());
  }
  // Evaluated last, so errors added by ler itself also turn the result into a failure.
  r.Sucesso = r.Erros.Count() == 0;
}

}  // namespace

void TNFSeProviderBauhaus::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerJson(Response, [&](const Json& d) {
    Response.NumeroNota = TextoJson(d, "Numero");
    const std::string mensagem = TextoJson(d, "Mensagem");
    // A test-environment reply looks like an accepted note. Its number is discarded and an error
    // is added, and since LerJson counts the errors after this function, the emission ends with
    // Sucesso false.
    if (mensagem.find("AMBIENTE DE TESTE") != std::string::npos) {
      Response.NumeroNota.clear();
      Response.DescSituacao = "ATENÇÃO! AMBIENTE DE TESTE PARA VALIDAÇÃO DE INTEGRAÇÃO.";
      auto& e = Response.Erros.New();
      e.Codigo = "X999";
      e.Descricao = mensagem;
      e.Correcao = "ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA AMBIENTE EM PRODUÇÃO DO CNPJ DO EMISSOR";
    }
  });
}

void TNFSeProviderBauhaus::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  LerJson(Response, [&](const Json& d) {
    // An empty object stands in for a missing Rps, so the reads below need no further checks.
    const Json rps = d.contains("Rps") ? d["Rps"] : Json::object();
    Response.NumeroNota = TextoJson(d, "NumeroNfse");
    Response.SerieNota = TextoJson(rps, "Serie");
    Response.Data = DataDeJson(d, "DataEmissao");
    std::string link = TextoJson(d, "LinkNfse");
    qv::text::TrocaTodos(link, "&amp;", "&");
    Response.Link = link;
    Response.Protocolo = TextoJson(d, "CodigoValidacao");
    Response.Situacao = TextoJson(d, "SituacaoNfse");
    // NumeroLote carries the RPS number here, and the search for the loaded note relies on that.
    Response.NumeroLote = TextoJson(rps, "Numero");
    Response.DescSituacao = Response.Situacao == "2" ? "Cancelada" : "Normal";
    if (Response.Situacao == "2" && d.contains("Cancelamento")) Response.DataCanc = DataDeJson(d["Cancelamento"], "Data");
    auto& notas = Componente().NotasFiscais();
    // The RPS number is preferred, as the loaded note was sent under it; the note number serves
    // only when the reply names no RPS.
    TNotaFiscal* nota = Response.NumeroLote.empty() ? notas.FindByNFSe(Response.NumeroNota) : notas.FindByRps(Response.NumeroLote);
    // The whole reply is stored, not just its inner object, because LerXml expects DadosNfse as a
    // member of the root.
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, Response.ArquivoRetorno));
  });
}

void TNFSeProviderBauhaus::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerJson(Response, [&](const Json& d) {
    Response.NumeroNota = TextoJson(d, "Numero");
    Response.DataCanc = DataDeJson(d, "DataCancelamento");
  });
}

// ---- Client ------------------------------------------------------------------------------------------------

void TNFSeXWebserviceBauhaus::IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) {
  // Runs before the key is added, so that the header built here is the one that applies. The key
  // is sent exactly as configured, without a scheme word such as "Bearer" in front.
  SemAutorizacao(Header);
  Header.push_back("Authorization: " + FPConfiguracoes.Geral().Emitente.WSChaveAutoriz);
}

std::string TNFSeXWebserviceBauhaus::TratarXmlRetornado(const std::string& aXML) {
  std::string r = qv::text::SemDeclaracaoXml(TNFSeXWebserviceRest::TratarXmlRetornado(aXML));
  // Removes a stray quote between two closing braces, which would make the JSON unreadable for
  // LerJson: {"X":{"Y":"1"}"} becomes {"X":{"Y":"1"}}. The pattern needs a quoted last value, so
  // an object ending in a number is not changed.
  qv::text::TrocaTodos(r, "\"}\"}", "\"}}");
  return r;
}

// The three services behave alike, since the address and method given at construction already make
// the difference. With GET the body is empty, because AMSG is then only the query string that is
// part of the address; FPMsgOrig still records it.
#define QV_BAUHAUS_SERVICO(Nome)                                                             \
  std::string TNFSeXWebserviceBauhaus::Nome(const std::string&, const std::string& AMSG) { \
    FPMsgOrig = AMSG;                                                                        \
    return Executar("", FPMethod == "GET" ? std::string() : AMSG, {}, {});                   \
  }
QV_BAUHAUS_SERVICO(GerarNFSe)
QV_BAUHAUS_SERVICO(ConsultarNFSePorRps)
QV_BAUHAUS_SERVICO(Cancelar)
#undef QV_BAUHAUS_SERVICO

}  // namespace nfse::provider
