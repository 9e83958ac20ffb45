/*
 * Writes a note as an eis:NotaFiscal record, reads notes back and talks to a SOAP 1.1 service that
 * knows the issuer by an access key carried in the message body. Constant tables of tag, format
 * and getter drive the writer, which changes the element prefix as it moves from one level to the
 * next. The provider cuts the written note down to its bare element, wraps it for a lot or sends
 * it alone, and the client adds the envelope that declares the prefixes. The lot code found in a
 * successful reply waits in FPCodigoLote for the next lot query, which uses it up.
 */
#include "nfse/provider/proprio/eGoverneISS.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/common/Telefone.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::PreencherModelo;
using proprio::TElemento;
using proprio::TextoFilho;
using qv::data::Currency;

// What the table getters receive: the writer, for the access key, and the note. Both are
// references, so a NotaEg must not outlive the GerarXml call that builds it.
struct NotaEg {
  const TNFSeW_eGoverneISS& w;
  const TNFSe& n;
};

Variant TextoEg(std::string s) { return Variant(std::move(s)); }
Variant Booleano(bool b) { return TextoEg(b ? "true" : "false"); }

// A customer abroad: a country given and not written "BRASIL" (as the system compares it, case and all).
bool Estrangeiro(const TNFSe& n) {
  // The answer goes out twice, as SemIncidenciaISS and as TomadorEstrangeiro, so both fields
  // agree; a blank country counts as domestic.
  const std::string& pais = n.Tomador.Endereco.xPais;
  return !qv::text::Apara(pais).empty() && pais != "BRASIL";
}

// Expr is written in terms of c. The lambda captures nothing, so whatever a getter needs has to be
// reachable through NotaEg, and the tables can stay constexpr.
#define QV_EG_TEXTO(Tag, Min, Max, Oc, Expr) {Tag, tcStr, Min, Max, Oc, [](const NotaEg& c) { return TextoEg(Expr); }}
// Amounts share the two-decimal format and the 1 to 15 size; Aliquota is spelled out in its table
// because it takes four decimals.
#define QV_EG_VALOR(Tag, Oc, Expr) {Tag, tcDe2, 1, 15, Oc, [](const NotaEg& c) { return Variant(Expr); }}

// Before the customer group, in the contract's order.
constexpr TElemento<NotaEg> kNotaEg[] = {
    {"Aliquota", tcDe4, 1, 15, 1, [](const NotaEg& c) { return Variant(c.n.Servico.Valores.Aliquota); }},
    QV_EG_TEXTO("Atividade", 1, 9, 1, c.n.Servico.CodigoTributacaoMunicipio),
    QV_EG_TEXTO("CEPPrestacaoServico", 1, 36, 1, c.n.Tomador.Endereco.CEP),
    QV_EG_TEXTO("ChaveAutenticacao", 1, 36, 1, c.w.ChaveAcesso),
    QV_EG_TEXTO("CidadePrestacaoServico", 1, 36, 1, c.n.Tomador.Endereco.xMunicipio),
    QV_EG_TEXTO("CodObra", 1, 15, 0, c.n.ConstrucaoCivil.CodigoObra),
    QV_EG_TEXTO("DataRecibo", 1, 10, 0,
                c.n.IdentificacaoRps.Numero.empty() || c.n.DataEmissaoRps <= 0
                    ? std::string()
                    : dfe::FormatDateTime("yyyy-mm-dd", c.n.DataEmissaoRps)),
    QV_EG_TEXTO("EnderecoPrestacaoServico", 1, 36, 1, c.n.Tomador.Endereco.Endereco),
    QV_EG_TEXTO("EqptoRecibo", 1, 5, 0, c.n.EqptoRecibo),
    QV_EG_TEXTO("EstadoPrestacaoServico", 2, 2, 1, c.n.Tomador.Endereco.UF),
    QV_EG_TEXTO("Homologacao", 4, 5, 1, c.n.Producao == snSim ? "false" : "true"),
    QV_EG_TEXTO("InformacoesAdicionais", 1, 2300, 0, c.n.OutrasInformacoes),
    QV_EG_TEXTO("NotaSubstituida", 1, 10, 0, c.n.NfseSubstituida),
    QV_EG_TEXTO("NotificarTomadorPorEmail", 4, 5, 1, c.n.Tomador.Contato.Email.empty() ? "false" : "true"),
    QV_EG_TEXTO("NumeroCDC", 1, 15, 0, c.n.ConstrucaoCivil.Art),
    QV_EG_TEXTO("NumeroCei", 1, 15, 0, c.n.ConstrucaoCivil.nCei),
    QV_EG_TEXTO("NumeroRecibo", 1, 15, 0, c.n.IdentificacaoRps.Numero),
    QV_EG_TEXTO("SemIncidenciaISS", 4, 5, 1, Estrangeiro(c.n) ? "true" : "false"),
    QV_EG_TEXTO("SimplesNacional", 4, 5, 1, c.n.OptanteSimplesNacional == snSim ? "true" : "false"),
    QV_EG_TEXTO("SubstituicaoTributaria", 5, 5, 1, "false"),
};

// After the customer group.
constexpr TElemento<NotaEg> kValoresEg[] = {
    QV_EG_TEXTO("TomadorEstrangeiro", 4, 5, 1, Estrangeiro(c.n) ? "true" : "false"),
    QV_EG_VALOR("Valor", 1, c.n.Servico.Valores.ValorServicos),
    QV_EG_VALOR("ValorCSLL", 0, c.n.Servico.Valores.ValorCsll),
    QV_EG_VALOR("ValorCOFINS", 0, c.n.Servico.Valores.ValorCofins),
    QV_EG_VALOR("ValorDeducao", 1, c.n.Servico.Valores.ValorDeducoes),
    QV_EG_VALOR("ValorINSS", 0, c.n.Servico.Valores.ValorInss),
    QV_EG_VALOR("ValorIR", 0, c.n.Servico.Valores.ValorIr),
    QV_EG_VALOR("ValorOutrosImpostos", 0, c.n.Servico.Valores.OutrasRetencoes),
    QV_EG_VALOR("ValorPisPasep", 0, c.n.Servico.Valores.ValorPis),
    QV_EG_VALOR("ValorRepasse", 0, c.n.Servico.Valores.ValorRepasse),
};

// The area code and number as the numbering plan splits them: a mobile keeps its nine digits.
std::string DddEg(const TNFSe& n) { return nfse::common::DividirTelefone(n.Tomador.Contato.Telefone).ddd; }
// A mobile's nine digits fill the Telefone field, whose size limit is 9, while the area code
// travels apart in DDD.
std::string FoneEg(const TNFSe& n) { return nfse::common::DividirTelefone(n.Tomador.Contato.Telefone).numero; }

// The customer group is cut into three tables because Endereco, a group of its own, stands between
// Email and InscricaoMunicipal; GerarXml writes them in that order.
constexpr TElemento<NotaEg> kTomadorEg[] = {
    QV_EG_TEXTO("DDD", 1, 3, 0, DddEg(c.n)),
    QV_EG_TEXTO("Email", 1, 120, 0, c.n.Tomador.Contato.Email),
};

// CEP is reduced to digits here to fit its eight places: "80010-000" becomes "80010000". The
// CEPPrestacaoServico field of the note takes the same value as typed.
constexpr TElemento<NotaEg> kEnderecoEg[] = {
    QV_EG_TEXTO("Bairro", 1, 50, 1, c.n.Tomador.Endereco.Bairro),
    QV_EG_TEXTO("CEP", 1, 8, 1, qv::text::SoDigitos(c.n.Tomador.Endereco.CEP)),
    QV_EG_TEXTO("Cidade", 1, 50, 1, c.n.Tomador.Endereco.xMunicipio),
    QV_EG_TEXTO("Complemento", 1, 30, 0, c.n.Tomador.Endereco.Complemento),
    QV_EG_TEXTO("Estado", 2, 2, 1, c.n.Tomador.Endereco.UF),
    QV_EG_TEXTO("Logradouro", 1, 50, 1, c.n.Tomador.Endereco.Endereco),
    QV_EG_TEXTO("Numero", 1, 9, 1, c.n.Tomador.Endereco.Numero),
    QV_EG_TEXTO("Pais", 1, 8, 1, c.n.Tomador.Endereco.xPais),
    QV_EG_TEXTO("TipoLogradouro", 1, 10, 0, c.n.Tomador.Endereco.TipoLogradouro),
};

// What follows the address inside the customer group; moving a row to kTomadorEg would put it
// before Endereco.
constexpr TElemento<NotaEg> kTomadorFimEg[] = {
    QV_EG_TEXTO("InscricaoMunicipal", 1, 11, 0, c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal),
    QV_EG_TEXTO("Nome", 1, 120, 0, c.n.Tomador.RazaoSocial),
    QV_EG_TEXTO("Telefone", 1, 9, 0, FoneEg(c.n)),
};
#undef QV_EG_TEXTO
#undef QV_EG_VALOR

std::string LinkEg(std::string s) {
  // Undoes an escape still present in the link's text, so that "n=1&amp;c=2" becomes "n=1&c=2" and
  // the address can be opened as it stands.
  qv::text::TrocaTodos(s, "&amp;", "&");
  return s;
}

// Goes from text to decimal to Currency, handing the tag on to the conversion along with the
// value.
Currency MoedaEg(TXmlNode* no, const char* tag) {
  return qv::data::ValorDoCampo(proprio::NumeroDecimal(TextoFilho(no, tag)), tag);
}

// Every "eis:NotaFiscal" tag of the text, opening and closing, renamed.
std::string RenomearNotas(std::string xml, const std::string& para) {
  // Matches the tags letter for letter, so an opening tag with an attribute would keep its old
  // name; AjustarRpsParaLote delivers it bare for this reason.
  qv::text::TrocaTodos(xml, "<eis:NotaFiscal>", "<" + para + ">");
  qv::text::TrocaTodos(xml, "</eis:NotaFiscal>", "</" + para + ">");
  return xml;
}

}  // namespace

// ---- Writer -----------------------------------------------------------------------------------------------

bool TNFSeW_eGoverneISS::GerarXml() {
  DefinirPadroes();
  // Set after the defaults so that the configured line-break text is the one in force while the
  // fields are written.
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  ListaDeAlertas.clear();
  Document().Clear();
  const NotaEg c{*this, NFSe};
  PrefixoPadrao = "eis";
  // Created while the prefix is "eis", which gives the root the name eis:NotaFiscal that
  // AjustarRpsParaLote and LerXml look for.
  auto raiz = CriarElemento("NotaFiscal");
  // The digits of the number followed by the series as typed: number "00-12" and series "A1" give
  // "0012A1".
  NFSe.InfID.ID = qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  // The prefix applies to elements created from here on: the note's own fields and the Tomador
  // element are eis1, while the contents of Tomador are eis2.
  PrefixoPadrao = "eis1";
  EscreverElementos<NotaEg>(*this, *raiz, "#1", kNotaEg, c);
  // Without a document number the whole customer group is left out, name and address included; the
  // fields of kValoresEg are still written.
  if (!NFSe.Tomador.IdentificacaoTomador.CpfCnpj.empty()) {
    auto tomador = CriarElemento("Tomador");
    PrefixoPadrao = "eis2";
    const std::string& doc = NFSe.Tomador.IdentificacaoTomador.CpfCnpj;
    // The length picks the tag: 11 characters or fewer go out as CPF, 14 as CNPJ. The value is
    // measured and sent as stored, so it is expected as bare digits.
    if (auto no = AdicionarCampo(tcStr, "#1", doc.size() <= 11 ? "CPF" : "CNPJ", 1, 14, 1, Variant(doc)))
      tomador->AppendChild(std::move(no));
    EscreverElementos<NotaEg>(*this, *tomador, "#1", kTomadorEg, c);
    tomador->AppendChild(proprio::EscreverGrupo<NotaEg>(*this, "Endereco", "#1", kEnderecoEg, c));
    EscreverElementos<NotaEg>(*this, *tomador, "#1", kTomadorFimEg, c);
    raiz->AppendChild(std::move(tomador));
    // Back to the note's own prefix; otherwise Valor and the other fields after the customer would
    // come out as eis2.
    PrefixoPadrao = "eis1";
  }
  EscreverElementos<NotaEg>(*this, *raiz, "#1", kValoresEg, c);
  Document().SetRoot(std::move(raiz));
  return true;
}

// ---- Reader -----------------------------------------------------------------------------------------------

bool TNFSeR_eGoverneISS::LerXml() {
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  // An XML declaration must be the very first thing in a document, so surrounding blanks are cut
  // before the text is parsed.
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  tpXML = Arquivo.find("eis:NotaFiscal") != std::string::npos ? txmlNFSe : txmlRPS;
  const bool r = tpXML == txmlNFSe ? LerXmlNfse(raiz) : LerXmlRps(raiz);
  // The nodes end with this call, so the two readers copy the texts into the note and keep no
  // pointer to the tree.
  Document().Clear();
  return r;
}

bool TNFSeR_eGoverneISS::LerXmlNfse(TXmlNode*) {
  LerCampoLink();
  return true;
}

bool TNFSeR_eGoverneISS::LerXmlRps(TXmlNode* Raiz) {
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  // The inverse of the writer's Homologacao: exactly "true" means a test note, and anything else,
  // a missing tag included, is read as production.
  n.Producao = TextoFilho(Raiz, "Homologacao") == "true" ? snNao : snSim;
  n.OutrasInformacoes = TextoFilho(Raiz, "InformacoesAdicionais");
  // An empty break text would match at every position, and the loop below would insert line breaks
  // without end.
  if (!FpQuebradeLinha.empty()) {
    // The configured line-break text, in any case, back to real line breaks.
    std::string& t = n.OutrasInformacoes;
    const std::string alvo = qv::text::Maiusculas(FpQuebradeLinha);
    // The upper-cased copy is made again on each turn because a replacement shifts what follows.
    // The search resumes after the two characters put in: with ";" as the break text, "a;b;c" is
    // changed at 1, searched again from 3 and changed next at 4.
    for (std::size_t i = qv::text::Maiusculas(t).find(alvo); i != std::string::npos;
         i = qv::text::Maiusculas(t).find(alvo, i + 2))
      t.replace(i, FpQuebradeLinha.size(), "\r\n");
  }
  n.Servico.CodigoTributacaoMunicipio = TextoFilho(Raiz, "Atividade");
  v.Aliquota = proprio::NumeroDecimal(TextoFilho(Raiz, "Aliquota"));
  v.ValorServicos = MoedaEg(Raiz, "Valor");
  v.ValorCsll = MoedaEg(Raiz, "ValorCSLL");
  v.ValorCofins = MoedaEg(Raiz, "ValorCOFINS");
  v.ValorDeducoes = MoedaEg(Raiz, "ValorDeducao");
  v.ValorInss = MoedaEg(Raiz, "ValorINSS");
  v.ValorIr = MoedaEg(Raiz, "ValorIR");
  v.OutrasRetencoes = MoedaEg(Raiz, "ValorOutrosImpostos");
  v.ValorPis = MoedaEg(Raiz, "ValorPisPasep");
  // Summed here because the record has no such field, and after the five amounts are read. PIS
  // 6.50, COFINS 30.00, INSS 0, IR 15.00 and CSLL 10.00 give 61.50; OutrasRetencoes stays out of
  // it.
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  n.Prestador.Endereco.Endereco = TextoFilho(Raiz, "EnderecoPrestacaoServico");
  n.Prestador.Endereco.CEP = TextoFilho(Raiz, "CEPPrestacaoServico");
  n.Prestador.Endereco.xMunicipio = TextoFilho(Raiz, "CidadePrestacaoServico");
  n.Prestador.Endereco.UF = TextoFilho(Raiz, "EstadoPrestacaoServico");
  // The search ignores the prefix, so the eis1 of this group and the eis2 of its contents need no
  // care. Without the group the customer's fields keep what they had.
  if (TXmlNode* t = Raiz->Childrens().FindAnyNs("Tomador")) {
    auto& tom = n.Tomador;
    tom.RazaoSocial = TextoFilho(t, "Nome");
    tom.IdentificacaoTomador.CpfCnpj = ObterCNPJCPF(t);
    tom.IdentificacaoTomador.InscricaoMunicipal = TextoFilho(t, "InscricaoMunicipal");
    tom.Contato.Email = TextoFilho(t, "Email");
    // Joins what the writer split: DDD "11" and Telefone "987654321" become "11987654321".
    tom.Contato.Telefone = TextoFilho(t, "DDD") + TextoFilho(t, "Telefone");
    if (TXmlNode* e = t->Childrens().FindAnyNs("Endereco")) {
      auto& end = tom.Endereco;
      end.Bairro = TextoFilho(e, "Bairro");
      end.CEP = TextoFilho(e, "CEP");
      end.xMunicipio = TextoFilho(e, "Cidade");
      end.Complemento = TextoFilho(e, "Complemento");
      end.UF = TextoFilho(e, "Estado");
      end.Endereco = TextoFilho(e, "Logradouro");
      end.Numero = TextoFilho(e, "Numero");
      end.xPais = TextoFilho(e, "Pais");
      end.TipoLogradouro = TextoFilho(e, "TipoLogradouro");
    }
  }
  // Has to follow the address block, which would overwrite it with the text of Pais. It leaves a
  // domestic customer with the exact spelling Estrangeiro compares, so writing the note again
  // gives the same answer.
  if (TextoFilho(Raiz, "TomadorEstrangeiro") == "false") n.Tomador.Endereco.xPais = "BRASIL";
  return true;
}

// ---- Provider ---------------------------------------------------------------------------------------------

void TNFSeProvidereGoverneISS::DefinirPadroes() {
  // The inherited defaults come first; the settings below replace some of them and would be lost
  // in the opposite order.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.Identificador.clear();
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaNFSe = false;
  // The access key takes the certificate's place: it is required in the configuration and goes
  // into the requests built below.
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerChaveAcesso = true;
  auto& s = g.ServicosDisponibilizados();
  // Both ways of sending are offered, as a lot and one by one; ModoEnvio above makes the lot the
  // default.
  s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarLote = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  // The messages declare no namespace of their own: their prefixes are bound on the envelope by
  // Chamar.
  AplicarNameSpaceMensagens("");
  GetConfigMsgDados().Prefixo = "eis";
  GetConfigMsgDados().UsarNumLoteConsLote = true;
  GetConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TNFSeProvidereGoverneISS::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_eGoverneISS>(*this, aNFSe);
}

std::unique_ptr<TNFSeRClass> TNFSeProvidereGoverneISS::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_eGoverneISS>(*this, aNFSe);
}

std::unique_ptr<TNFSeXWebservice> TNFSeProvidereGoverneISS::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceeGoverneISS>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      "POST", "text/xml");
}

std::string TNFSeProvidereGoverneISS::AjustarRpsParaLote(const std::string& aXml) {
  // The note reaches the request bare: no attribute, no declaration.
  const std::string maiusculo = qv::text::Maiusculas(aXml);
  // Sought without the closing bracket so that a tag with attributes is found too, and in upper
  // case so that letter case does not matter. Positions found in the upper-cased copy are applied
  // to the original, so both must keep the same length.
  const std::size_t ini = maiusculo.find("<EIS:NOTAFISCAL");
  // A text without the note's element goes back unchanged, as does one whose tags are incomplete.
  if (ini == std::string::npos) return aXml;
  const std::size_t abre = aXml.find('>', ini);
  const std::size_t fim = maiusculo.find("</EIS:NOTAFISCAL>", abre);
  if (abre == std::string::npos || fim == std::string::npos) return aXml;
  // Both tags are written anew in the exact form RenomearNotas replaces; the content between them
  // is copied untouched.
  return "<eis:NotaFiscal>" + aXml.substr(abre + 1, fim - abre - 1) + "</eis:NotaFiscal>";
}

void TNFSeProvidereGoverneISS::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response,
                                                        const TNFSeParamsResponse& Params) {
  // A single note is the whole request, since it already holds its own ChaveAutenticacao; the lot
  // needs the key and the contact address once more at its top.
  if (Response.ModoEnvio != meLoteAssincrono) {
    Response.ArquivoEnvio = Params.Xml;
    return;
  }
  const auto& e = Configuracoes().Geral().Emitente;
  // The notes are appended after the template has been filled, so a percent sign in their text is
  // not taken for a placeholder. Inside a lot each note bears the name NotaFiscalLoteDTO.
  Response.ArquivoEnvio =
      PreencherModelo("<eis:Notas><eis1:ChaveAutenticacao>%Chave%</eis1:ChaveAutenticacao>"
                      "<eis1:EmailContato>%Email%</eis1:EmailContato><eis1:Notas>",
                      {{"Chave", e.WSChaveAcesso}, {"Email", e.DadosEmitente.Email}}) +
      RenomearNotas(Params.Xml, "eis1:NotaFiscalLoteDTO") + "</eis1:Notas></eis:Notas>";
}

void TNFSeProvidereGoverneISS::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                                    const std::string& AListTag, const std::string& AMessageTag) {
  if (!Raiz) return;
  // Without a list tag, or when the list is not found, the messages are sought directly under the
  // root; the readers below pass an empty list tag and the name of their result element.
  TXmlNode* lista = AListTag.empty() ? nullptr : Raiz->Childrens().FindAnyNs(AListTag);
  for (TXmlNode* m : (lista ? lista : Raiz)->Childrens().FindAllAnyNs(AMessageTag)) {
    // Exactly "false" clears a result; a missing or empty Erro counts as an error. The description
    // falls back from MensagemErro to Mensagem and then to a fixed sentence, so no error is
    // recorded blank.
    if (TextoFilho(m, "Erro") != "false") {
      auto& e = Response.Erros.New();
      e.Descricao = TextoFilho(m, "MensagemErro");
      if (e.Descricao.empty()) e.Descricao = TextoFilho(m, "Mensagem");
      if (e.Descricao.empty()) e.Descricao = "Ocorreu um erro, sem retorno do provedor";
    } else if (std::string texto = TextoFilho(m, "Mensagem"); !texto.empty()) {
      Response.Alertas.New().Descricao = std::move(texto);
    }
  }
}

namespace {
// Serves the sending and the lot query alike. With several notes in a reply the response's own
// fields end up holding the last one, while Resumos gains an entry for each.
template <class R>
void LerGerada(R& Response, TXmlNode* no) {
  Response.NumeroNota = TextoFilho(no, "Numero");
  Response.CodigoVerificacao = TextoFilho(no, "Autenticador");
  Response.Link = LinkEg(TextoFilho(no, "Link"));
  auto& r = Response.Resumos.New();
  r.NumeroNota = Response.NumeroNota;
  r.CodigoVerificacao = Response.CodigoVerificacao;
  r.Link = Response.Link;
}
}  // namespace

void TNFSeProvidereGoverneISS::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  // Cleared before the reply is read, so that a failed sending cannot leave an earlier lot's code
  // for the next query.
  FPCodigoLote.clear();
  const char* tag = Response.ModoEnvio == meLoteAssincrono ? "EmitirEmLoteResult" : "EmitirResult";
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", tag);
    // The lot code arrives as text at the end of the first alert, hence the order: messages first,
    // then the number. From "Nota 12 recebida, lote de codigo 4821" the last 20 characters are
    // kept, which drops the 12, and their digits give "4821". A shorter text is searched whole.
    if (Response.Alertas.Count() > 0) {
      const std::string& d = Response.Alertas[0].Descricao;
      Response.NumeroLote = qv::text::SoDigitos(d.size() > 20 ? d.substr(d.size() - 20) : d);
    }
    if (TXmlNode* res = raiz->Childrens().FindAnyNs(tag))
      for (TXmlNode* g : res->Childrens().FindAllAnyNs("NotaFiscalGerada")) LerGerada(Response, g);
  });
  // Only a reply without errors names a lot the next query may ask for.
  if (Response.Sucesso && Response.Alertas.Count() > 0) FPCodigoLote = Response.NumeroLote;
}

void TNFSeProvidereGoverneISS::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  // A code remembered from the last sending wins over the one the caller gave, which is used when
  // nothing is remembered. With neither, error X111 is recorded and no request is built.
  if (FPCodigoLote.empty()) FPCodigoLote = Response.NumeroLote;
  if (FPCodigoLote.empty()) return proprio::ErroMotor(Response, "X111");
  Response.ArquivoEnvio = PreencherModelo(
      "<eis:ChaveAutenticacao>%Chave%</eis:ChaveAutenticacao><eis:CodigoLote>%Lote%</eis:CodigoLote>",
      {{"Chave", Configuracoes().Geral().Emitente.WSChaveAcesso}, {"Lote", FPCodigoLote}});
  // The code serves one query; the next must bring its own number unless another sending stores
  // one.
  FPCodigoLote.clear();
}

void TNFSeProvidereGoverneISS::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "", "ConsultarLoteResult");
    TXmlNode* res = raiz->Childrens().FindAnyNs("ConsultarLoteResult");
    TXmlNode* geradas = res ? res->Childrens().FindAnyNs("NotasGeradas") : nullptr;
    // A lot without generated notes ends here, with its messages already collected above.
    if (!geradas) return;
    // A note the lot refused is an error of the query too: a lot holding one is no success.
    for (TXmlNode* g : geradas->Childrens().FindAllAnyNs("NotaFiscalLoteGeradaDTO")) {
      // A refused note still goes through LerGerada, so it has its entry in Resumos beside the
      // error.
      if (std::string erro = TextoFilho(g, "MensagemErro"); !erro.empty()) Response.Erros.New().Descricao = erro;
      LerGerada(Response, g);
    }
  });
}

void TNFSeProvidereGoverneISS::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  // InfCancelamento is dereferenced before this check, so the caller must have set it; an empty
  // note number is recorded as X108.
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  // Environment code 2 is homologation, and the request states it in words because the service
  // expects true or false.
  const bool homologacao = Configuracoes().WebServices().AmbienteCodigo() == 2;
  Response.ArquivoEnvio = PreencherModelo(
      "<eis:ChaveAutenticacao>%Chave%</eis:ChaveAutenticacao><eis:Homologacao>%Hom%</eis:Homologacao>"
      "<eis:NumeroNota>%Numero%</eis:NumeroNota>",
      {{"Chave", Configuracoes().Geral().Emitente.WSChaveAcesso},
       {"Hom", homologacao ? "true" : "false"},
       {"Numero", inf.NumeroNFSe}});
}

void TNFSeProvidereGoverneISS::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  // Nothing but the messages of CancelarResult is taken from this reply.
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) { ColetarMensagens(raiz, Response, "", "CancelarResult"); });
}

// ---- Client -----------------------------------------------------------------------------------------------

namespace {

// The contracts' prefixes the notes and the requests are written in.
std::vector<std::string> NameSpacesDosContratos() {
  // The common start of the three contract namespaces; each entry below adds its own ending
  // directly to it.
  const std::string dc = std::string(kContratoseGoverneISS) + "/2004/07/Eissnfe.";
  // The prefixes are the ones GerarXml and the request templates write literally, so renaming one
  // here means renaming it there as well.
  return {"xmlns:eis=\"" + dc + "Negocio.WebServices.Mensagem\"",
          "xmlns:eis1=\"" + dc + "Dominio.DataTransferObject.Prestador\"",
          "xmlns:eis2=\"" + dc + "Dominio.DataTransferObject.Contribuinte\""};
}

}  // namespace

std::string TNFSeProvidereGoverneISS::NameSpacesDosArquivos() const {
  std::string r;
  // Joins the declarations with single spaces, none in front, so they can be placed inside an
  // opening tag.
  for (const std::string& ns : NameSpacesDosContratos()) r += (r.empty() ? "" : " ") + ns;
  return r;
}

std::string TNFSeXWebserviceeGoverneISS::Chamar(const std::string& Operacao, const std::string& Msg) {
  // Keeps the bare request, before the operation element and the envelope are put around it.
  FPMsgOrig = Msg;
  // Declares "tem" for the operation and request elements together with the contracts' prefixes,
  // without which the body's eis, eis1 and eis2 would be unbound and the XML invalid for a
  // namespace-aware parser.
  std::vector<std::string> ns{"xmlns:tem=\"" + std::string(kNameSpaceeGoverneISS) + "\""};
  for (std::string& n : NameSpacesDosContratos()) ns.push_back(std::move(n));
  // The operation name appears both in the SOAP action and in the body's outer element, so the two
  // cannot diverge: "Cancelar" gives an action ending in INotaFiscalEletronicaServico/Cancelar and
  // the element tem:Cancelar.
  return Executar(std::string(kNameSpaceeGoverneISS) + "INotaFiscalEletronicaServico/" + Operacao,
                  "<tem:" + Operacao + "><tem:request>" + Msg + "</tem:request></tem:" + Operacao + ">", {}, ns);
}

// The header argument goes unused in the four operations; the access key is already in the
// message.
std::string TNFSeXWebserviceeGoverneISS::Recepcionar(const std::string&, const std::string& AMSG) {
  return Chamar("EmitirEmLote", AMSG);
}
std::string TNFSeXWebserviceeGoverneISS::GerarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("Emitir", AMSG);
}
std::string TNFSeXWebserviceeGoverneISS::ConsultarLote(const std::string&, const std::string& AMSG) {
  return Chamar("ConsultarLote", AMSG);
}
std::string TNFSeXWebserviceeGoverneISS::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("Cancelar", AMSG);
}

std::string TNFSeXWebserviceeGoverneISS::TratarXmlRetornado(const std::string& aXML) {
  // The inherited treatment runs first and the prefixes are removed from its result.
  return XmlBase::RemoverPrefixosDesnecessarios(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
}

}  // namespace nfse::provider
