/*
 * Exchanges service notes with a web service that takes JSON inside RPC-style SOAP calls and hands
 * finished notes back as XML. The writer turns a note into a one-element JSON array, the provider
 * escapes it, wraps it in an operation together with a token, and the client posts it; the reader
 * maps returned XML onto the note through tag tables. A token must be obtained or configured
 * before issuing, asking for the next number or cancelling. SOAP replies carry results and errors
 * alike as plain text in "retorno", so they are sorted by their wording before a result is taken
 * from them.
 */
#include "nfse/provider/proprio/Prescon.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/JsonProprio.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Texto.h"

#include <cstdlib>
#include <map>

namespace nfse::provider {

namespace {

using dfe::TXmlNode;
using proprio::Json;
using proprio::LerElementos;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

// Shared by ChamadaPc and the hand-built setInvoice envelope, so that both declare the same
// encoding style.
const char* const kCodificacaoPc = "http://schemas.xmlsoap.org/soap/encoding/";

// The trim covers a missing part: an empty street type with "Rua A" gives "Rua A" without a
// leading blank, and two empty parts give an empty string.
std::string Juntar(const std::string& a, const std::string& b) {
  return std::string(qv::text::Apara(a + " " + b));
}

using proprio::MoedaDecimal;

// With no line-break mark configured the text passes through untouched; otherwise each mark found
// becomes CR LF.
std::string QuebrasPc(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}

// An RPC-style call: each parameter a typed string, every value escaped.
std::string ChamadaPc(const char* Operacao, std::initializer_list<std::pair<const char*, std::string>> Parametros) {
  // The soapenv prefix is used here but not declared: the envelope the client puts around this
  // text has to bind it. The operation and parameter names are written raw, so they must be valid
  // tag names; callers pass literals.
  std::string r = std::string("<") + Operacao + " soapenv:encodingStyle=\"" + kCodificacaoPc + "\">";
  for (const auto& [nome, valor] : Parametros)
    r += std::string("<") + nome + " xsi:type=\"xsd:string\">" + dfeAuxiliar::EscaparXML(valor) + "</" + nome + ">";
  return r + "</" + Operacao + ">";
}

// The text after the marker, trimmed, up to the next blank; empty when no blank follows it.
std::string DepoisDe(const std::string& texto, const std::string& marca) {
  // For the text "Nota:15 cod.Autenticação:AB1 fim", the marker "Nota:" gives "15" and
  // "cod.Autenticação:" gives "AB1". A text without the marker gives an empty string, so callers
  // test for emptiness and not for an error.
  const auto i = texto.find(marca);
  if (i == std::string::npos) return {};
  std::string resto(qv::text::Apara(texto.substr(i + marca.size())));
  const auto b = resto.find(' ');
  return b == std::string::npos ? std::string() : resto.substr(0, b);
}

// Serves as the test for a usable note number: zero and negative values are refused.
bool InteiroPositivo(const std::string& s) { return proprio::InteiroJson(s) > 0; }

// Each row pairs a tag with a lambda that captures nothing, which lets the tables be constexpr.
// Inside Expr the names n and s stand for the note and the element's text. The macro is undefined
// after the last table.
#define QV_PC_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
// The provider's element has one name, which fills both the legal and the trade name; the taker's
// table does the same.
constexpr TLeitura<TNFSe> kPrestadorPc[] = {
    QV_PC_LE("razaoSocial", n.Prestador.RazaoSocial = n.Prestador.NomeFantasia = s),
    QV_PC_LE("documento", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_PC_LE("im", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
    QV_PC_LE("endereco", n.Prestador.Endereco.Endereco = s),
    QV_PC_LE("numero", n.Prestador.Endereco.Numero = s),
    QV_PC_LE("complemento", n.Prestador.Endereco.Complemento = s),
    QV_PC_LE("bairro", n.Prestador.Endereco.Bairro = s),
    QV_PC_LE("municipio", n.Prestador.Endereco.xMunicipio = s),
    QV_PC_LE("uf", n.Prestador.Endereco.UF = s),
    QV_PC_LE("cep", n.Prestador.Endereco.CEP = s),
    QV_PC_LE("tel", n.Prestador.Contato.Telefone = s),
};
// The place of service comes in the provider's element too.
constexpr TLeitura<TNFSe> kLocalServicoPc[] = {
    QV_PC_LE("logradouro", n.ConstrucaoCivil.Endereco.Endereco = s),
    QV_PC_LE("numero", n.ConstrucaoCivil.Endereco.Numero = s),
    QV_PC_LE("complemento", n.ConstrucaoCivil.Endereco.Complemento = s),
    QV_PC_LE("bairro", n.ConstrucaoCivil.Endereco.Bairro = s),
    QV_PC_LE("cidade", n.ConstrucaoCivil.Endereco.xMunicipio = s),
    QV_PC_LE("uf", n.ConstrucaoCivil.Endereco.UF = s),
    QV_PC_LE("cep", n.ConstrucaoCivil.Endereco.CEP = s),
    QV_PC_LE("pais", n.ConstrucaoCivil.Endereco.xPais = s),
};
constexpr TLeitura<TNFSe> kTomadorPc[] = {
    QV_PC_LE("razaoSocial", n.Tomador.RazaoSocial = n.Tomador.NomeFantasia = s),
    QV_PC_LE("documento", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_PC_LE("ie", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_PC_LE("logradouro", n.Tomador.Endereco.Endereco = s),
    QV_PC_LE("numero", n.Tomador.Endereco.Numero = s),
    QV_PC_LE("complemento", n.Tomador.Endereco.Complemento = s),
    QV_PC_LE("bairro", n.Tomador.Endereco.Bairro = s),
    QV_PC_LE("cidade", n.Tomador.Endereco.xMunicipio = s),
    QV_PC_LE("uf", n.Tomador.Endereco.UF = s),
    QV_PC_LE("cep", n.Tomador.Endereco.CEP = s),
    QV_PC_LE("email", n.Tomador.Contato.Email = s),
};
// The five federal taxes read here are the terms of RetencoesFederais, which LerXmlNfse sums once
// this table has been applied.
constexpr TLeitura<TNFSe> kServicoPc[] = {
    QV_PC_LE("codigo", n.Servico.ItemListaServico = s),
    QV_PC_LE("valorServico", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_PC_LE("inss", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_PC_LE("ir", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_PC_LE("csll", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_PC_LE("cofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_PC_LE("pispasep", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
};
constexpr TLeitura<TNFSe> kTotaisPc[] = {
    QV_PC_LE("descontoCondicional", n.Servico.Valores.DescontoCondicionado = MoedaDecimal(s)),
    QV_PC_LE("descontoIncondicional", n.Servico.Valores.DescontoIncondicionado = MoedaDecimal(s)),
    QV_PC_LE("valorDeducao", n.Servico.Valores.ValorDeducoes = MoedaDecimal(s)),
    QV_PC_LE("BaseCalculo", n.Servico.Valores.BaseCalculo = MoedaDecimal(s)),
    QV_PC_LE("valorIss", n.Servico.Valores.ValorIss = MoedaDecimal(s)),
    QV_PC_LE("valorLiquidoNota", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
};
#undef QV_PC_LE

// A null parent gives null, so lookups can be chained and the caller tests just the last result.
// The search ignores the namespace prefix.
TXmlNode* FilhoPc(TXmlNode* no, const char* tag) { return no ? no->Childrens().FindAnyNs(tag) : nullptr; }

}  // namespace

// ---- Layout -----------------------------------------------------------------------------------------------

std::string TNFSeW_Prescon::GerarJsonNota() {
  const auto& n = NFSe;
  const auto& t = n.Tomador;
  const auto& l = n.ConstrucaoCivil.Endereco;
  const auto& v = n.Servico.Valores;
  // Amounts are converted to double so that the JSON holds them as numbers; flags such as
  // issRetido go as the strings "1" and "0".
  const auto valor = [](const Currency& c) { return c.ToDouble(); };
  const auto tipo = t.IdentificacaoTomador.Tipo;
  // Every retention state other than stNormal counts as retained.
  const bool retido = v.IssRetido != stNormal;
  // Tax is due at the place of service when it is retained and either someone other than the taker
  // is responsible, or the taker and the provider share a municipality code. With the taker
  // responsible and codes 3550308 and 3509502 the flag is "0"; with equal codes it is "1". Without
  // retention it is "0" whatever the codes are.
  const bool devido = retido && (n.Servico.ResponsavelRetencao != rtTomador ||
                                 t.Endereco.CodigoMunicipio == n.Prestador.Endereco.CodigoMunicipio);
  Currency materiais;
  if (n.DeducaoMateriais == snSim)
    for (int i = 0; i < n.Servico.Deducao.Count(); ++i)
      if (n.Servico.Deducao[i].TipoDeducao == tdMateriais) {
        // The first deduction of the materials type is taken and the search stops, so later ones
        // of that type are not added. The amount stays zero when the note does not declare
        // materials or has no such entry.
        materiais = n.Servico.Deducao[i].ValorDeduzir;
        break;
      }
  Json o = Json::object();
  o["im"] = n.Prestador.IdentificacaoPrestador.InscricaoMunicipal;
  o["NumeroNota"] = n.Numero;
  // An unset date is zero or less and goes as an empty string, so that no date is made up from the
  // zero value.
  o["DataEmissao"] = n.DataEmissao > 0 ? dfe::FormatDateTime("yyyy-mm-dd", n.DataEmissao) : std::string();
  o["NomeTomador"] = t.RazaoSocial;
  // Individuals give "F" and foreign companies "E"; any other taker type falls through to "J".
  o["tipoDocTomador"] = tipo == tpPF ? "F" : tipo == tpPJforaPais ? "E" : "J";
  o["documentoTomador"] = t.IdentificacaoTomador.CpfCnpj;
  o["InscricaoEstadualTomador"] = t.IdentificacaoTomador.InscricaoEstadual;
  o["logradouroTomador"] = Juntar(t.Endereco.TipoLogradouro, t.Endereco.Endereco);
  o["numeroTomador"] = t.Endereco.Numero;
  o["complementoTomador"] = t.Endereco.Complemento;
  o["bairroTomador"] = t.Endereco.Bairro;
  o["cidadeTomador"] = t.Endereco.xMunicipio;
  o["ufTomador"] = t.Endereco.UF;
  o["PAISTomador"] = t.Endereco.xPais;
  o["emailTomador"] = t.Contato.Email;
  o["logradouroServico"] = Juntar(l.TipoLogradouro, l.Endereco);
  o["CEPTomador"] = t.Endereco.CEP;
  o["numeroServico"] = l.Numero;
  o["complementoServico"] = l.Complemento;
  o["bairroServico"] = l.Bairro;
  o["cidadeServico"] = l.xMunicipio;
  o["ufServico"] = l.UF;
  o["issRetido"] = retido ? "1" : "0";
  o["devidoNoLocal"] = devido ? "1" : "0";
  o["observacao"] = n.OutrasInformacoes;
  o["INSS"] = valor(v.ValorInss);
  o["IRPJ"] = valor(v.ValorIr);
  o["CSLL"] = valor(v.ValorCsll);
  o["COFINS"] = valor(v.ValorCofins);
  o["PISPASEP"] = valor(v.ValorPis);
  o["CEPServico"] = l.CEP;
  o["PAISServico"] = l.CodigoPais;
  o["descricao"] = n.Servico.Discriminacao;
  // The service item goes without formatting and without leading zeros, whatever form the note
  // holds it in.
  o["atividade"] = AplicarFormatoItemServico(n.Servico.ItemListaServico, filsSemFormatacaoSemZeroEsquerda);
  o["valor"] = valor(v.ValorServicos);
  o["aliquota"] = v.Aliquota;
  o["deducaoMaterial"] = valor(materiais);
  o["descontoCondicional"] = valor(v.DescontoCondicionado);
  o["descontoIncondicional"] = valor(v.DescontoIncondicionado);
  o["valorDeducao"] = valor(v.ValorDeducoes);
  o["baseCalculo"] = valor(v.BaseCalculo);
  o["valorIss"] = valor(v.ValorIss);
  o["valorTotalNota"] = valor(v.ValorLiquidoNfse);
  o["tipoEnquadramento"] = n.OptanteSimplesNacional == snSim ? "N" : n.OptanteMEISimei == snSim ? "E" : "";
  o["tipoIss"] = "F";
  o["hashMd5"] = "";
  // The result is an array even for a single note. AjustarRpsParaLote ends each array with a line
  // break, so a batch becomes one array per line.
  return Json::array({o}).dump();
}

// The result goes into LinhasTxt as text, because it is JSON and not XML; the XML document is just
// emptied, so nothing of an earlier note stays in it. The defaults and the line-break mark are set
// before the JSON is built.
bool TNFSeW_Prescon::GerarXml() {
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  LinhasTxt().clear();
  LinhasTxt().push_back(GerarJsonNota());
  return true;
}

// Throws on empty input and on a document without a root. The text is trimmed before parsing,
// since an XML declaration may not have blanks in front of it. The document is emptied after the
// fields are copied, so no node pointer may be kept past this call.
bool TNFSeR_Prescon::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  tpXML = txmlNFSe;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = LerXmlNfse(raiz);
  Document().Clear();
  return r;
}

bool TNFSeR_Prescon::LerXmlNfse(TXmlNode* Raiz) {
  // The header is accepted under either spelling. Without one the method returns true and leaves
  // the note as it was, so a true result does not prove that a note was read.
  TXmlNode* cab = FilhoPc(Raiz, "NfeCabecario");
  if (!cab) cab = FilhoPc(Raiz, "NfeCabecalho");
  if (!cab) return true;
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  n.Numero = TextoFilho(cab, "numeroNota");
  // The document gives one date, which serves as both issue date and competence.
  n.DataEmissao = n.Competencia = proprio::DataHoraBr(TextoFilho(cab, "dataEmissao"), "");
  n.CodigoVerificacao = TextoFilho(cab, "codigoAutenticacao");
  // The status is written for a cancelled note alone; otherwise it keeps the value it had before
  // reading.
  if (TextoFilho(cab, "notacancelada") == "1") n.SituacaoNfse = snCancelado;
  if (TXmlNode* p = FilhoPc(Raiz, "DadosPrestador")) {
    // Both tables run over the same element and share the tags numero, complemento, bairro, uf and
    // cep, so one such value reaches both addresses. Street and city have separate tags: endereco
    // and municipio for the provider, logradouro and cidade for the place of service.
    LerElementos<TNFSe>(p, kPrestadorPc, n);
    LerElementos<TNFSe>(p, kLocalServicoPc, n);
  }
  LerElementos<TNFSe>(FilhoPc(Raiz, "DadosTomador"), kTomadorPc, n);
  if (TXmlNode* s = FilhoPc(Raiz, "DetalhesServico")) {
    LerElementos<TNFSe>(s, kServicoPc, n);
    // Line breaks are restored first, because the items are then extracted from the finished
    // description.
    n.Servico.Discriminacao = QuebrasPc(TextoFilho(s, "descricao"), FpQuebradeLinha);
    ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
    std::string aliquota = TextoFilho(s, "aliquota");
    // The rate may carry a percent sign, which is removed before the conversion: "5%" is converted
    // as "5".
    qv::text::TrocaTodos(aliquota, "%", "");
    v.Aliquota = proprio::NumeroDecimal(aliquota);
    // Summed here from the values the table has just filled. With PIS 6.50, COFINS 30.00, INSS 0,
    // IR 15.00 and CSLL 10.00 the total is 61.50.
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
    // Just the exact text "0" means no retention; any other text is read as retained.
    v.IssRetido = TextoFilho(s, "issretido") == "0" ? stNormal : stRetencao;
    n.OutrasInformacoes = QuebrasPc(TextoFilho(s, "obs"), FpQuebradeLinha);
  }
  if (TXmlNode* t = FilhoPc(Raiz, "Totais")) {
    LerElementos<TNFSe>(t, kTotaisPc, n);
    // A deduction entry is added for a positive amount alone, so a zero in the totals does not
    // leave an empty entry in the list.
    if (const Currency m = MoedaDecimal(TextoFilho(t, "deducaoMaterial")); m > Currency()) {
      auto& d = n.Servico.Deducao.New();
      d.TipoDeducao = tdMateriais;
      d.ValorDeduzir = m;
    }
  }
  LerCampoLink();
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

std::string TNFSeProviderPrescon::TraduzirMensagem(const std::string& Texto) {
  // The key is the text before the first hyphen, or the whole text when there is none: "S003 -
  // texto" gives "S003". Sequence errors carry the note number in the code, so "DT15" is split
  // into the key "DT" and the number "15", which goes into the message. The size test keeps a bare
  // "DT" or "NF" from being split.
  std::string k(qv::text::Apara(Texto.substr(0, Texto.find('-'))));
  std::string n;
  if ((k.starts_with("DT") || k.starts_with("NF")) && k.size() > 2 && qv::text::TodosDigitos(k.substr(2))) {
    n = k.substr(2);
    k.resize(2);
  }
  // Built once, on the first call, and shared by later ones. Runs of codes that differ just in the
  // field name are generated by the loops below.
  static const std::map<std::string, std::string> kTabela = [] {
    std::map<std::string, std::string> t = {
        {"L001", "Usuário ou senha inválidos. Verificar com o responsável do uso do sistema se os dados de usuário e "
                 "senha estão corretos"},
        {"L002", "Erro interno. Entrar em contato com o suporte da Prescon Informática.(suporte@prescon.com.br)"},
        {"S000", "Erro na estrutura do JSON"},
        // The service's own list gives S001 the NumeroNota text and the im text to a second S000.
        {"S001", "Campo im não encontrado no arquivo JSON"},
        {"S002", "Campo NumeroNota não encontrado no arquivo JSON"},
        {"S9999", "Erro no formato do arquivo enviado. Verificar se o JSON enviado está de acordo, com os campos "
                  "definidos na documentação."},
        {"S045", "Consta numeração no arquivo enviado que já foi gravada no banco de dados. Verificar o arquivo "
                 "enviado, se as numerações contidas no JSON enviado encontram-se gravadas no sistema"},
        {"ATV", "Consta no arquivo enviado notas onde o código de atividade mencionada não pertence a empresa. "
                "Verificar as atividades que podem ser utilizadas no envio, no menu->Relatórios->Minhas Atividades, "
                "do sistema Web."},
    };
    // The order is the mapping: a field's position fixes its code, so inserting or moving a name
    // shifts the message of every code after it.
    const char* campos[] = {"DataEmissao", "NomeTomador", "tipoDocTomador", "documentoTomador",
                            "InscricaoEstadualTomador", "logradouroTomador", "numeroTomador", "complementoTomador",
                            "bairroTomador", "cidadeTomador", "ufTomador", "PAISTomador", "emailTomador",
                            "logradouroServico", "CEPTomador", "numeroServico", "complementoServico", "bairroServico",
                            "cidadeServico", "ufServico", "issRetido"};
    // Covers S003 to S023: i = 0 gives S003 for DataEmissao and i = 20 gives S023 for issRetido.
    // The bound must equal the number of names.
    for (int i = 0; i < 21; ++i) {
      char cod[8];
      std::snprintf(cod, sizeof cod, "S%03d", 3 + i);
      t[cod] = std::string("Campo ") + campos[i] + " não encontrado no arquivo JSON";
    }
    const char* campos2[] = {"observação", "INSS", "IRPJ", "CSLL", "COFINS", "PISPASEP",
                             "CEPServico", "PAISServico", "descrição", "atividade", "valor"};
    // The second run starts at S025, not right after S023: i = 0 gives S025 for observação and i =
    // 10 gives S035 for valor.
    for (int i = 0; i < 11; ++i) {
      char cod[8];
      std::snprintf(cod, sizeof cod, "S%03d", 25 + i);
      t[cod] = std::string("Campo ") + campos2[i] + " não encontrado no arquivo JSON";
    }
    t["S037"] = "Campo deducaoMaterial não encontrado no arquivo JSON";
    return t;
  }();
  if (k == "DT")
    return "Erro na sequência das Datas onde " + n + " é o número da NF." +
           " Verificar com o responsável pela geração do arquivo JSON se data de emissão está de forma sequencial.";
  if (k == "NF")
    return "Erro na sequência das Notas Fiscais onde " + n + " é o número da NF." +
           " Verificar com o responsável pela geração do arquivo JSON se a numeração das notas fiscais está de "
           "forma sequencial.";
  // The table lookup is case-sensitive, while the general "ERRO" is recognised in any case. An
  // unknown key gives an empty description; ColetarMensagens still keeps the service's text as the
  // code.
  if (const auto i = kTabela.find(k); i != kTabela.end()) return i->second;
  return qv::text::Maiusculas(k) == "ERRO"
             ? "Ocorreu um erro no provedor, sem retorno do motivo. Entre em contato com o provedor."
             : std::string();
}

// The inherited defaults are set first, then overridden. Schema validation is off because requests
// are JSON, which an XML schema cannot check.
void TNFSeProviderPrescon::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.ModoEnvio = meLoteSincrono;
  g.CancPreencherMotivo = true;
  // The service answers no query by number: a cancellation is not followed by one.
  g.ConsultaNFSe = false;
  g.FormatoArqRecibo = g.FormatoArqNota = tfaJson;
  g.Autenticacao().RequerLogin = g.Autenticacao().RequerChaveAutorizacao = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarRps = s.ConsultarFaixaNfse = s.CancelarNfse = s.GerarToken = true;
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProviderPrescon::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_Prescon>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProviderPrescon::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_Prescon>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProviderPrescon::NovoClienteWebService(TMetodo aMetodo) {
  // POST is the starting method; ConsultarNFSePorRps changes it to GET for its own call.
  return std::make_unique<TNFSeXWebservicePrescon>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      "POST", "text/xml");
}

// Each note's JSON escaped for the element it travels in, followed by the line break the service splits on.
std::string TNFSeProviderPrescon::AjustarRpsParaLote(const std::string& aXml) {
  // The line break is appended after escaping. Added before it, its ampersand would be escaped as
  // well and the service would receive the characters of the reference and not a line break.
  return dfeAuxiliar::EscaparXML(aXml) + "&#10;";
}

void TNFSeProviderPrescon::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  Response.Clear();
  auto& notas = Componente().NotasFiscais();
  // The sender must number the notes itself. The first note whose number is missing or zero ends
  // the method with one error, before a token is looked up or a request is built.
  for (std::size_t i = 0; i < notas.Count(); ++i)
    if (proprio::InteiroJson(notas[i].NFSe().Numero) == 0) {
      auto& e = Response.Erros.New();
      e.Codigo = "X999";
      e.Descricao = "Número da NFSe não informado. Utilize o ConsultarNFSePorFaixa para receber o próximo número do "
                    "provedor.";
      return;
    }
  const std::string token = TokenAtualOuConfigurado();
  if (token.empty()) return proprio::ErroMotor(Response, "X125");
  // The notes are escaped already (AjustarRpsParaLote): only the token is escaped here.
  Response.ArquivoEnvio = std::string("<setInvoice soapenv:encodingStyle=\"") + kCodificacaoPc +
                          "\"><strJsonInvoice xsi:type=\"xsd:string\">" + Params.Xml +
                          "</strJsonInvoice><strToken xsi:type=\"xsd:string\">" + dfeAuxiliar::EscaparXML(token) +
                          "</strToken></setInvoice>";
}

// Asks for the next free number and not for a range: the token is the sole parameter, and the
// range in the request is not used. Its answer supplies the number that EmbrulharPedidoEmite
// demands.
void TNFSeProviderPrescon::MontarPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  Response.Clear();
  const std::string token = TokenAtualOuConfigurado();
  if (token.empty()) return proprio::ErroMotor(Response, "X125");
  Response.Metodo = tmConsultarNFSePorFaixa;
  Response.ArquivoEnvio = ChamadaPc("getNextInvoice", {{"strToken", token}});
}

// The one SOAP request here that needs no token, since it obtains one. It identifies the issuer by
// municipal registration and password, and each is checked before the call is built.
void TNFSeProviderPrescon::MontarPedidoGerarToken(TNFSeGerarTokenResponse& Response) {
  Response.Clear();
  const auto& e = Configuracoes().Geral().Emitente;
  if (e.InscMun.empty()) return proprio::ErroMotor(Response, "X129");
  if (e.WSSenha.empty()) return proprio::ErroMotor(Response, "X120");
  Response.ArquivoEnvio = ChamadaPc("getToken", {{"strInscricaoMunicipal", e.InscMun}, {"strSenha", e.WSSenha}});
}

// The number and the reason come from inside Response, which is therefore not cleared first as in
// the other requests. Each missing value returns with its own code, so one error is reported at a
// time.
void TNFSeProviderPrescon::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  const auto& e = Configuracoes().Geral().Emitente;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  const std::string token = TokenAtualOuConfigurado();
  if (token.empty()) return proprio::ErroMotor(Response, "X125");
  if (e.InscMun.empty()) return proprio::ErroMotor(Response, "X129");
  Json o = Json::object();
  o["im"] = e.InscMun;
  o["numeroNota"] = inf.NumeroNFSe;
  o["motivoCancelamento"] = inf.MotCancelamento;
  // The JSON is built as plain text and escaped once, by ChamadaPc. Escaping it here too would
  // deliver entity text in place of quotes.
  Response.ArquivoEnvio =
      ChamadaPc("setCancelNfeOnly", {{"strJsonCancelInvoice", Json::array({o}).dump()}, {"strToken", token}});
}

// Checks preconditions and builds no message: the verification code travels in the address that
// the client's ConsultarNFSePorRps composes. The token is tested for presence and not sent.
void TNFSeProviderPrescon::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (TokenAtualOuConfigurado().empty()) return proprio::ErroMotor(Response, "X125");
  if (Response.CodigoVerificacao.empty()) return proprio::ErroMotor(Response, "X117");
}

// Separates successes from errors by wording, as both come in "retorno". Empty texts, those
// starting with "Sucesso", the exact cancellation sentence and JSON are passed over; everything
// else becomes an error unless the operation's own rule below accepts it. A new success wording
// must be added here, or it will be reported as an error.
void TNFSeProviderPrescon::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                const std::string& AListTag, const std::string&) {
  if (!Raiz) return;
  for (TXmlNode* no : Raiz->Childrens().FindAllAnyNs(AListTag)) {
    const std::string t = TextoFilho(no, "retorno");
    if (t.empty() || t.starts_with("Sucesso") || t == "Notas canceladas com sucesso" || t.starts_with("[{") ||
        t.starts_with("{\""))
      continue;
    // A token has no wording to recognise, so its shape decides: 32 characters without a blank. A
    // text of any other length is taken as an error message.
    if (AListTag == "getTokenResponse" && t.size() == 32 && t.find(' ') == std::string::npos) continue;
    // For the next number, a positive integer is the result itself; a code such as "L001" falls
    // through to the error list.
    if (AListTag == "getNextInvoiceResponse" && InteiroPositivo(t)) continue;
    auto& e = Response.Erros.New();
    // The code holds the service's entire text and not just the key, so nothing is lost when no
    // translation exists.
    e.Codigo = t;
    e.Descricao = TraduzirMensagem(t);
  }
}

// Common path of the SOAP replies: parse, collect errors, then pass the text of "retorno" to ler.
// The callback runs only when the element exists and the error list is empty, so it need not check
// for failure. An exception from parsing or from the callback becomes an X999 error and does not
// reach the caller.
template <class F>
void TNFSeProviderPrescon::LerRespostaSoap(TNFSeWebserviceResponse& Response, const char* Elemento,
                                               const char* NaoEncontrado, F&& ler) {
  if (Response.ArquivoRetorno.empty()) {
    proprio::ErroMotor(Response, "X201");
    Response.Sucesso = false;
    return;
  }
  try {
    dfe::TXmlDocument doc;
    // The added root makes the operation's element a child, which is where both ColetarMensagens
    // and FilhoPc look for it.
    doc.LoadFromXml("<grupo>" + Response.ArquivoRetorno + "</grupo>");
    TXmlNode* raiz = doc.Root();
    ColetarMensagens(raiz, Response, Elemento, "");
    TXmlNode* no = FilhoPc(raiz, Elemento);
    if (!no) {
      proprio::ErroMotor(Response, NaoEncontrado);
    } else if (Response.Erros.Count() == 0) {
      ler(TextoFilho(no, "retorno"));
    }
  } catch (const std::exception& ex) {
    proprio::ErroMotor(Response, "X999", ex.what());
  }
  // Success is derived from the whole error list and overwrites any earlier value, so a caller
  // with a stricter rule must apply it after this returns.
  Response.Sucesso = Response.Erros.Count() == 0;
}

void TNFSeProviderPrescon::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerRespostaSoap(Response, "setInvoiceResponse", "X202", [&](const std::string& r) {
    const std::string numero = DepoisDe(r + " ", "Nota:");
    // NumeroNota is set just for a positive number. The link needs both the number and the
    // authentication code, so it is left alone when either is absent.
    if (InteiroPositivo(numero)) Response.NumeroNota = numero;
    Response.CodigoVerificacao = DepoisDe(r, "cod.Autenticação:");
    if (!Response.NumeroNota.empty() && !Response.CodigoVerificacao.empty())
      Response.Link = Componente().LinkNFSe(Response.NumeroNota, Response.CodigoVerificacao);
  });
}

void TNFSeProviderPrescon::LerRespostaConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response) {
  LerRespostaSoap(Response, "getNextInvoiceResponse", "X213", [&](const std::string& r) { Response.NumeroNota = r; });
  // No number is no success, though the service said nothing wrong.
  if (Response.NumeroNota.empty()) Response.Sucesso = false;
}

void TNFSeProviderPrescon::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  // The service's sentence is kept as the cancellation message on success; a refusal is in the
  // error list instead.
  LerRespostaSoap(Response, "setCancelNfeOnlyResponse", "X209",
                  [&](const std::string& r) { Response.RetCancelamento->MsgCanc = r; });
}

void TNFSeProviderPrescon::LerRespostaGerarToken(TNFSeGerarTokenResponse& Response) {
  LerRespostaSoap(Response, "getTokenResponse", "X213", [&](const std::string& r) { Response.Token = r; });
  // An empty "retorno" is passed over by ColetarMensagens, so without this test a reply lacking a
  // token would count as success. It comes before GuardarTokenObtido, which receives the response
  // with its final result.
  if (Response.Token.empty()) Response.Sucesso = false;
  GuardarTokenObtido(Response);
}

// This reply is the note document itself and not a SOAP result, so it does not go through
// LerRespostaSoap. The header is accepted under both spellings, as in LerXmlNfse, and without one
// the number is looked for directly under the root. The number then selects the loaded note to
// which the returned XML is attached before the file is written.
void TNFSeProviderPrescon::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    if (!raiz) return proprio::ErroMotor(Response, "X999", "Webservice não retornou informações");
    TXmlNode* cab = FilhoPc(raiz, "NfeCabecario");
    if (!cab) cab = FilhoPc(raiz, "NfeCabecalho");
    // The number sits in the header of the document the service returns.
    const std::string numero = cab ? TextoFilho(cab, "numeroNota") : TextoFilho(raiz, "numeroNota");
    Response.NumeroNota = numero;
    TNotaFiscal* nota = Componente().NotasFiscais().FindByNFSe(numero);
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, raiz->OuterXml()));
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebservicePrescon::Chamar(const std::string& Msg) {
  // The bare message is kept before the envelope goes around it. The xsi namespace is declared
  // here because the parameters carry xsi:type; without it that prefix would be unbound and the
  // request would not be valid namespaced XML.
  FPMsgOrig = Msg;
  return Executar("", Msg, {""}, {"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""});
}

// The header argument is ignored in these methods: the message already names its operation, so
// they all send it the same way.
std::string TNFSeXWebservicePrescon::Recepcionar(const std::string&, const std::string& AMSG) { return Chamar(AMSG); }
std::string TNFSeXWebservicePrescon::RecepcionarSincrono(const std::string&, const std::string& AMSG) {
  return Chamar(AMSG);
}
std::string TNFSeXWebservicePrescon::ConsultarNFSePorFaixa(const std::string&, const std::string& AMSG) {
  return Chamar(AMSG);
}
std::string TNFSeXWebservicePrescon::Cancelar(const std::string&, const std::string& AMSG) { return Chamar(AMSG); }
std::string TNFSeXWebservicePrescon::GerarToken(const std::string&, const std::string& AMSG) {
  // Names the element that holds the token in the reply, and is set before the call so that it is
  // in place when the reply is handled.
  FPElementoToken = "retorno";
  return Chamar(AMSG);
}

// A plain GET without body or envelope. The code is taken from the owner's query object and not
// from AMSG, so that object must be filled before the call.
std::string TNFSeXWebservicePrescon::ConsultarNFSePorRps(const std::string&, const std::string& AMSG) {
  FPMsgOrig = AMSG;
  // The code is a query value: encoded, so that no character of it changes the address.
  FPURL += "?codigo=" + qv::platform::urlEncode(FPDFeOwner.WebService().ConsultaNFSeporRps.CodigoVerificacao) + "&nome=xml";
  FPMethod = "GET";
  return Executar("", "", {}, {});
}

// A note document comes without a SOAP envelope, so it skips the inherited unwrapping. It is
// recognised by the exact opening tag, in either spelling and without attributes or prefix.
std::string TNFSeXWebservicePrescon::TratarXmlRetornado(const std::string& aXML) {
  std::string r = aXML.find("<NfeCabecario>") == std::string::npos && aXML.find("<NfeCabecalho>") == std::string::npos
                      ? TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML)
                      : aXML;
  r = XmlBase::RemoverCaracteresDesnecessarios(XmlBase::RemoverEspacosEntreTags(r));
  r = proprio::DecodificarLetras(r);
  // The XML declaration is cut because LerRespostaSoap puts the text inside another element, and a
  // declaration is allowed only at the very start of a document. For "<?xml?>" at position 0 the
  // end mark is found at 5, so 5 + 2 - 0 = 7 characters go. An unclosed one is left in place.
  if (const auto ini = r.find("<?"); ini != std::string::npos)
    if (const auto fim = r.find("?>", ini); fim != std::string::npos) r.erase(ini, fim + 2 - ini);
  return r;
}

}  // namespace nfse::provider
