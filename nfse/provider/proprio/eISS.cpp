/*
 * Turns notes into JSON, posts them to a REST service and reads its replies. GerarXml yields one
 * object for each RPS, AjustarRpsParaLote puts a comma after it, and EmbrulharPedidoEmite cuts the
 * last comma, wraps the rest in "Notas" and encodes it. The step that builds a request also stores
 * its path in FpPath, which NovoClienteWebService joins to the base URL, so the request must be
 * built before its client. The token call has to come before the batch, because the batch's
 * authorization header reads the token that call left in the component.
 */
#include "nfse/provider/proprio/eISS.h"

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/JsonProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/data/Base64.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using JsonE = proprio::Json;
using proprio::InteiroJson;

// The system's error text of a JSON reply: "X999" with it when not empty.
void MensagemE(const std::string& texto, TNFSeWebserviceResponse& r) {
  // Text that does not begin with '{' is left alone and adds no error. Text that does is parsed,
  // and what the parser throws is caught by the two response readers that call this.
  if (texto.empty() || texto.front() != '{') return;
  const auto j = qv::text::LeJsonExterno<JsonE>(texto, "A resposta do sistema da prefeitura");
  if (j.is_object() && j.contains("message") && j["message"].is_string() && !j["message"].get<std::string>().empty()) {
    auto& e = r.Erros.New();
    e.Codigo = "X999";
    e.Descricao = j["message"].get<std::string>();
  }
}

}  // namespace

bool TNFSeW_eISS::GerarXml() {
  DefinirPadroes();
  // Set after DefinirPadroes, so the configured line break replaces whatever default that call
  // leaves.
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  LinhasTxt().clear();
  const auto& n = NFSe;
  const auto& v = n.Servico.Valores;
  const auto& t = n.Tomador;
  const auto data = dfe::DecodeDateTime(n.DataEmissao);
  JsonE nota;
  nota["MesPrestacao"] = data.mes;
  nota["AnoPrestacao"] = data.ano;
  nota["CodigoServico"] = n.Servico.ItemListaServico;
  nota["CodigoIbgeMunicipioPrestacao"] = InteiroJson(n.Prestador.Endereco.CodigoMunicipio);
  // The due date is the issue date itself, written as 05/01/2026 for 5 January 2026.
  nota["Vencimento"] = dfe::FormatDateTime("dd/mm/yyyy", n.DataEmissao);
  // Compares the municipality codes of the issuer's and the customer's addresses; the place where
  // the service was rendered plays no part.
  nota["ForaDoMunicipio"] = n.Prestador.Endereco.CodigoMunicipio != t.Endereco.CodigoMunicipio;
  nota["Valor"] = v.ValorServicos.ToDouble();
  nota["ValorDeducao"] = v.ValorDeducoes.ToDouble();
  nota["ValorDescontoCondicional"] = v.DescontoCondicionado.ToDouble();
  nota["ValorDescontoIncondicional"] = v.DescontoIncondicionado.ToDouble();
  nota["ValorPis"] = v.ValorPis.ToDouble();
  nota["ValorCofins"] = v.ValorCofins.ToDouble();
  nota["ValorIrrf"] = v.ValorIr.ToDouble();
  nota["ValorInss"] = v.ValorInss.ToDouble();
  nota["ValorCsll"] = v.ValorCsll.ToDouble();
  nota["ValorOutrasRetencoes"] = v.OutrasRetencoes.ToDouble();
  nota["Aliquota"] = v.Aliquota;
  nota["Tributacao"] = FpAOwner.TributacaoToStr(n.Servico.Tributacao);
  nota["PercentualIbpt"] = 0;
  nota["Observacoes"] = n.OutrasInformacoes;
  nota["PaisPrestacao"] = n.Servico.CodigoPais;
  nota["CodigoArt"] = n.ConstrucaoCivil.Art;
  nota["MatriculaCei"] = n.ConstrucaoCivil.nCei;
  // The RPS number goes out as the correlation value, the one member here that ties the note to
  // its RPS.
  nota["Correlacao"] = n.IdentificacaoRps.Numero;
  JsonE tomador;
  tomador["Ccm"] = t.IdentificacaoTomador.InscricaoMunicipal;
  const auto tipo = t.IdentificacaoTomador.Tipo;
  // Only a natural person gives "1" and only a company abroad gives "3"; the remaining kinds fall
  // to "2".
  tomador["Documento"] = {{"Tipo", tipo == tpPF ? "1" : tipo == tpPJforaPais ? "3" : "2"},
                          {"Valor", t.IdentificacaoTomador.CpfCnpj}};
  tomador["Nome"] = t.RazaoSocial;
  tomador["RgIe"] = t.IdentificacaoTomador.InscricaoEstadual;
  tomador["Telefone"] = t.Contato.Telefone;
  tomador["Email"] = t.Contato.Email;
  JsonE endereco;
  endereco["Logradouro"] = t.Endereco.Endereco;
  endereco["Numero"] = t.Endereco.Numero;
  endereco["Complemento"] = t.Endereco.Complemento;
  endereco["Bairro"] = t.Endereco.Bairro;
  endereco["Cep"] = InteiroJson(t.Endereco.CEP);
  endereco["Cidade"] = t.Endereco.xMunicipio;
  endereco["Estado"] = t.Endereco.UF;
  endereco["Pais"] = t.Endereco.xPais;
  tomador["Endereco"] = endereco;
  nota["Tomador"] = tomador;
  nota["TomadorPais"] = t.Endereco.xPais;
  // Declared as an array from the start: a default nlohmann value is null, so a note without items
  // would otherwise send null where this sends [].
  JsonE itens = JsonE::array();
  for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
    const auto& s = n.Servico.ItemServico[i];
    // Three name and value pairs in braces become one JSON object, by nlohmann's rule for
    // initializer lists.
    itens.push_back({{"Quantidade", s.Quantidade}, {"ValorUnitario", s.ValorUnitario.ToDouble()}, {"Descricao", s.Descricao}});
  }
  nota["Itens"] = itens;
  // The whole note is one compact line. Accents are removed from the finished text, so this covers
  // every string member at once.
  LinhasTxt().push_back(qv::text::RetirarAcentos(JsonE{{"NotaFiscal", nota}}.dump()));
  return true;
}

bool TNFSeR_eISS::LerXml() {
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo Json não carregado.");
  const std::string texto = qv::text::RetirarAcentos(Arquivo);
  // The kind of document is decided by finding the word anywhere in the text, before parsing. The
  // member of that name must then be an object at the top level, otherwise the reader returns
  // false with tpXML already set.
  const bool nfse = texto.find("DadosNfse") != std::string::npos;
  tpXML = nfse ? txmlNFSe : txmlRPS;
  const auto j = qv::text::LeJsonExterno<JsonE>(texto, "O arquivo da NFS-e");
  const char* membro = nfse ? "DadosNfse" : "DadosNota";
  if (!j.is_object() || !j.contains(membro) || !j[membro].is_object()) return false;
  const auto& d = j[membro];
  const auto txt = proprio::TextoJson;
  NFSe.Servico.CodigoMunicipio = txt(d, "MunicipioPrestacao");
  if (nfse) {
    NFSe.Numero = txt(d, "NumeroNfse");
    NFSe.CodigoVerificacao = txt(d, "CodigoValidacao");
  }
  // The RPS block is optional; without it the note's RPS number and series stay as they were and
  // the read still succeeds.
  if (d.contains("Rps") && d["Rps"].is_object()) {
    NFSe.IdentificacaoRps.Numero = txt(d["Rps"], "Numero");
    NFSe.IdentificacaoRps.Serie = txt(d["Rps"], "Serie");
  }
  return true;
}

void TNFSeProvidereISS::DefinirPadroes() {
  // The base defaults come first, since the lines below override some of them.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaNFSe = false;
  // The system answers the batch and offers no query of it: the component must not ask after sending.
  g.ConsultaSitLote = g.ConsultaLote = false;
  // All four formats are JSON, for the files kept as well as for the messages sent and received.
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = tfaJson;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerChaveAcesso = true;
  g.ServicosDisponibilizados().EnviarLoteAssincrono = g.ServicosDisponibilizados().GerarToken = true;
  AplicarNameSpaceMensagens("");
  // An XML schema cannot check JSON, so validation is off.
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProvidereISS::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_eISS>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProvidereISS::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_eISS>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProvidereISS::NovoClienteWebService(TMetodo aMetodo) {
  // FpPath already holds the path of the current request, so with a base URL U the token call goes
  // to U/Api/Integracao/Token.
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceeISS>(Componente(), aMetodo, url + FpPath, FpMethod, FpMimeType);
}

void TNFSeProvidereISS::MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) {
  const auto& geral = Configuracoes().Geral();
  JsonE j;
  j["AccessKey"] = geral.Emitente.WSChaveAcesso;
  j["Documento"] = geral.Emitente.CNPJ;
  // The city code is sent as a JSON string, unlike the numeric codes that go through InteiroJson
  // in the note.
  j["CodigoCidade"] = std::to_string(geral.CodigoMunicipio());
  // The token request is sent as plain JSON; only the batch is encoded in Base64.
  Response.ArquivoEnvio = j.dump();
  FpPath = "/Api/Integracao/Token";
  FpMimeType = "application/json";
  FpMethod = "POST";
}

void TNFSeProvidereISS::LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) {
  try {
    const std::string& r = Response.ArquivoRetorno;
    // The first character tells the two replies apart: a JSON object is searched for an error
    // message, and anything else is kept whole as the token.
    if (r.empty() || r.front() != '{') Response.Token = r;
    else MensagemE(r, Response);
  } catch (const std::exception& ex) {
    proprio::ErroMotor(Response, "X999", ex.what());
  }
  // Success is worked out from the error list, so this must stay after the block that may add to
  // it.
  Response.Sucesso = Response.Erros.Count() == 0;
}

void TNFSeProvidereISS::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  std::string notas = Params.Xml;
  // Each note arrives with a comma behind it, so "A,B," becomes "A,B" and the body
  // {"Notas":[A,B]}. The test for empty is needed because pop_back on an empty string is
  // undefined.
  if (!notas.empty()) notas.pop_back();
  std::string corpo = "{\"Notas\":[" + notas + "]}";
  // Breaks inside a note's texts were escaped as \n by the JSON writer, so only raw breaks between
  // the pieces are removed here.
  std::erase(corpo, '\r');
  std::erase(corpo, '\n');
  // The conversion has to precede the encoding: Base64 carries bytes, and the receiver gets
  // Windows-1252 ones after decoding.
  Response.ArquivoEnvio = qv::data::base64::Encode(qv::text::Utf8ParaWindows1252(corpo));
  FpPath = "/Api/Importacao/NotaFiscal/Prestador";
  FpMimeType = "application/json";
  FpMethod = "POST";
}

void TNFSeProvidereISS::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  if (Response.ArquivoRetorno.empty()) {
    // An empty reply is an error of its own, X201, because MensagemE would pass over it in
    // silence.
    proprio::ErroMotor(Response, "X201");
  } else {
    try {
      MensagemE(Response.ArquivoRetorno, Response);
    } catch (const std::exception& ex) {
      proprio::ErroMotor(Response, "X999", ex.what());
    }
  }
  Response.Sucesso = Response.Erros.Count() == 0;
}

// Both operations post the message unchanged and ignore the header argument; what separates them
// is the path already in the URL.
std::string TNFSeXWebserviceeISS::GerarToken(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Executar("", AMSG, {}, {});
}

std::string TNFSeXWebserviceeISS::Recepcionar(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  return Executar("", AMSG, {}, {});
}

void TNFSeXWebserviceeISS::IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) {
  // The token request carries no authorization, since its reply is what provides the token.
  if (FPURL.find("/Api/Integracao/Token") != std::string::npos) return;
  Header.push_back("Authorization: Bearer " + FPDFeOwner.WebService().GerarToken.Token);
  Header.push_back("Connection: keep-alive");
  Header.push_back("Accept: */*");
}

std::string TNFSeXWebserviceeISS::TratarXmlRetornado(const std::string& aXML) {
  std::string r = qv::text::SemDeclaracaoXml(TNFSeXWebserviceRest::TratarXmlRetornado(aXML));
  r = XmlBase::RemoverCaracteresDesnecessarios(r);
  // Drops a stray quote between two closing braces, so {"a":{"b":"c"}"} becomes {"a":{"b":"c"}}
  // and can be parsed.
  qv::text::TrocaTodos(r, "\"}\"}", "\"}}");
  return r;
}

}  // namespace nfse::provider
