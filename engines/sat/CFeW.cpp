/*
 * Turns a TCFe into the XML of a CF-e SAT, either the complete layout or the shorter one that
 * holds only what the application supplies. GerarXml stores the chosen layout and the methods for
 * the groups then read it, so they depend on running under it and in the order it calls them.
 * Field rows and totals tables at the top give each value its id, tag, length limits and
 * description, while the methods decide which values go out for the layout, the data version and
 * the kind of item. Problems with the content become alerts in Gerador rather than ending the run.
 * The run also changes the model: the rounding rule of the items, the signature URI and, through
 * TCFe::GerarXML, the stored text.
 */
#include "engines/sat/CFeW.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/DFeVariant.h"
#include "engines/sat/CFeComum.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cstdio>

namespace sat {

namespace {

constexpr const char* kInvalido = "Conteúdo inválido";
// Ends in a blank because the caller appends the limit, 500 for items or 10 for payments.
constexpr const char* kMaximo = "Número de ocorrências maior que o máximo permitido - Máximo ";

using comum::Campo;
using comum::W;

// The columns are value type, id, tag, minimum length, maximum length, 1 for required or 0 for
// optional, and description. The order of the rows has no effect on the XML, which follows the
// order of the W calls: WA07 goes out inside each payment, WA06 after all of them.
constexpr Campo B02{tcInt, "B02", "cUF", 2, 2, 0, "Código IBGE da UF"};
constexpr Campo B03{tcInt, "B03", "cNF", 6, 6, 0, "Código do Documento Fiscal"};
constexpr Campo B04{tcInt, "B04", "mod", 2, 2, 0, "Modelo do Documento Fiscal"};
constexpr Campo B05{tcInt, "B05", "nserieSAT", 9, 9, 0, "Série do Documento Fiscal"};
constexpr Campo B06{tcInt, "B06", "nCFe", 6, 6, 0, "Número do Cupom Fiscal Eletrônico"};
constexpr Campo B07{tcDatCFe, "B07", "dEmi", 8, 8, 0, "Data de emissão"};
constexpr Campo B08{tcHorCFe, "B08", "hEmi", 6, 6, 0, "Hora de emissão"};
constexpr Campo B09{tcInt, "B09", "cDV", 1, 1, 0, "Dígito Verificador"};
constexpr Campo B10{tcStr, "B10", "tpAmb", 1, 1, 0, "Identificação do Ambiente"};
constexpr Campo B12{tcStr, "B12", "signAC", 1, 344, 1, "Assinatura do Aplicativo Comercial"};
constexpr Campo B13{tcStr, "B13", "assinaturaQRCODE", 344, 344, 0, "Assinatura Digital para uso em QRCODE"};
constexpr Campo B14{tcInt, "B14", "numeroCaixa", 3, 3, 1, "Número do Caixa ao qual o SAT está conectado"};
constexpr Campo C03{tcStr, "C03", "xNome", 1, 60, 0, "Razão social ou Nome"};
constexpr Campo C04{tcStr, "C04", "xFant", 1, 60, 0, "Razão social ou Nome"};
constexpr Campo C06{tcStr, "C06", "xLgr", 2, 60, 0, "Logradouro"};
constexpr Campo C07{tcStr, "C07", "nro", 1, 60, 0, "Número do Logradouro"};
constexpr Campo C08{tcStr, "C08", "xCpl", 1, 60, 0, "Complemento"};
constexpr Campo C09{tcStr, "C09", "xBairro", 2, 60, 0, "Bairro"};
constexpr Campo C10{tcStr, "C10", "xMun", 2, 60, 0, "Nome do município"};
constexpr Campo C11{tcInt, "C11", "CEP", 8, 8, 0, "CEP"};
constexpr Campo C12{tcStrOrig, "C12", "IE", 2, 14, 1, "Inscrição Estadual"};
constexpr Campo C13{tcStr, "C13", "IM", 1, 15, 1, "Inscrição Municipal"};
constexpr Campo C14{tcInt, "C14", "cRegTrib", 1, 1, 1, "Código de Regime Tributário"};
constexpr Campo C15{tcInt, "C15", "cRegTribISSQN", 1, 1, 1, "Regime Especial de Tributação do ISSQN"};
constexpr Campo C16{tcStr, "C16", "indRatISSQN", 1, 1, 1,
                    "Indicador de rateio do Desconto sobre subtotal entre itens sujeitos à tributação pelo ISSQN."};
constexpr Campo E04{tcStr, "E04", "xNome", 1, 60, 0, "Razão social ou Nome"};
constexpr Campo G02{tcStr, "G02", "xLgr", 2, 60, 1, "Logradouro"};
constexpr Campo G03{tcStr, "G03", "nro", 1, 60, 1, "Número do Logradouro"};
constexpr Campo G04{tcStr, "G04", "xCpl", 1, 60, 0, "Complemento"};
constexpr Campo G05{tcStr, "G05", "xBairro", 1, 60, 1, "Bairro"};
constexpr Campo G06{tcStr, "G06", "xMun", 2, 60, 1, "Nome do município"};
constexpr Campo G07{tcStr, "G07", "UF", 2, 2, 1, "Sigla da UF"};
constexpr Campo I02{tcStr, "I02", "cProd", 1, 60, 1, "Código do produto ou serviço"};
constexpr Campo I04{tcStr, "I04", "xProd", 1, 120, 1, "Descrição do Produto ou Serviço"};
constexpr Campo I05w{tcStr, "I05w", "CEST", 7, 7, 0, "Código Identificador da Substituição Tributária"};
constexpr Campo I06{tcEsp, "I06", "CFOP", 4, 4, 1, "CFOP"};
constexpr Campo I07{tcStr, "I07", "uCom", 1, 6, 1, "Unidade Comercial"};
constexpr Campo I08{tcDe4, "I08", "qCom", 5, 15, 1, "Quantidade Comercial"};
constexpr Campo I10{tcDe2, "I10", "vProd", 3, 15, 1, "Valor Total Bruto dos Produtos ou Serviços"};
constexpr Campo I11{tcStr, "I11", "indRegra", 1, 1, 1, ""};
constexpr Campo I12{tcDe2, "I12", "vDesc", 3, 15, 0, "Valor do desconto"};
constexpr Campo I13{tcDe2, "I13", "vOutro", 3, 15, 0, "Outras Despesas Acessórias"};
constexpr Campo I14{tcDe2, "I14", "vItem", 3, 15, 1, "Valor líquido do Item"};
constexpr Campo I15{tcDe2, "I15", "vRatDesc", 3, 15, 0, "Rateio do desconto sobre subtotal"};
constexpr Campo I16{tcDe2, "I16", "vRatAcr", 3, 15, 0, "Rateio do acréscimo sobre subtotal"};
constexpr Campo I19{tcStr, "I19", "xTextoDet", 1, 60, 1, "Conteúdo do Campo"};
constexpr Campo I20{tcInt64, "I20", "cANP", 9, 9, 0, "Código ANP referente ao Produto"};
constexpr Campo V01{tcStr, "V01", "infAdProd", 1, 500, 0, "Informações adicionais do Produto"};
constexpr Campo M02{tcDe2, "M02", "vItem12741", 3, 15, 0,
                    "Valor aproximado dos tributos do Produto ou serviço – Lei 12741/12"};
constexpr Campo N06{tcStr, "N06", "Orig", 1, 1, 1, "Origem da mercadoria"};
constexpr Campo N07{tcStr, "N07", "CST", 2, 2, 1, "Código da situação tributária"};
constexpr Campo N10{tcStr, "N10", "CSOSN", 3, 3, 1, "Código de Situação da Operação – Simples Nacional"};
constexpr Campo N08{tcDe2, "N08", "pICMS", 3, 5, 1, "Alíquota do imposto"};
constexpr Campo N09{tcDe2, "N09", "vICMS", 3, 15, 1, "Valor do ICMS"};
constexpr Campo U02{tcDe2, "U02", "vDeducISSQN", 3, 15, 1, "Valor das deduções para ISSQN"};
constexpr Campo U03{tcDe2, "U03", "vBC", 3, 15, 1, "Valor da Base de Cálculo do ISSQN"};
constexpr Campo U04{tcDe2, "U04", "vAliq", 5, 5, 1, "Alíquota"};
constexpr Campo U05{tcDe2, "U05", "vISSQN", 3, 15, 1, "Valor do Imposto sobre Serviço de Qualquer Natureza"};
constexpr Campo U06{tcInt, "U06", "cMunFG", 7, 7, 0, "Código do Município FG"};
constexpr Campo U07{tcStr, "U07", "cListServ", 5, 5, 0, "Lista Prestação de Serviços"};
constexpr Campo U08{tcStr, "U08", "cServTribMun", 20, 20, 0, "Código de tributação pelo ISSQN do município"};
constexpr Campo U09{tcInt, "U09", "cNatOp", 2, 2, 1, "Natureza da Operação de ISSQN"};
constexpr Campo U10{tcStr, "U10", "indIncFisc", 1, 1, 1, "Indicador de Incentivo Fiscal do ISSQN"};
constexpr Campo W11{tcDe2, "W11", "vCFe", 3, 15, 1, "Valor Total do CF-e"};
constexpr Campo W20{tcDe2, "W20", "vDescSubtot", 3, 15, 0, "Valor de Desconto sobre Subtotal"};
constexpr Campo W21{tcDe2, "W21", "vAcresSubtot", 3, 15, 0, "Valor de Acréscimo sobre Subtotal"};
constexpr Campo W22{tcDe2, "W22", "vCFeLei12741", 3, 15, 1, "Valor aproximado dos tributos do CFe-SAT – Lei 12741/12."};
constexpr Campo WA03{tcStr, "WA03", "cMP", 2, 2, 0, "Código do Meio de Pagamento"};
constexpr Campo WA04{tcDe2, "WA04", "vMP", 3, 15, 1, "Valor do Meio de Pagamento"};
constexpr Campo WA05{tcInt, "WA05", "cAdmC", 3, 3, 0, "Credenciadora de cartão de débito ou crédito"};
constexpr Campo WA07{tcStr, "WA07", "cAut", 1, 20, 0, "Número da Autorização"};
constexpr Campo WA06{tcDe2, "WA06", "vTroco", 3, 15, 1, "Valor do troco"};
constexpr Campo Z02{tcStr, "Z02", "infCpl", 1, 5000, 0, "Informações complementares de interesse do Contribuinte"};

// The totals groups: a value of each row, all required, written in the complete layout.
struct Total {
  // The id and tag are handed to wCampo as they stand, so each row is a full field definition
  // except for type and lengths, which GerarTotal gives to all rows alike.
  const char* id;
  const char* tag;
  const char* descricao;
  // Each lambda in the tables captures nothing, which lets it convert to this plain function
  // pointer and keeps the tables constexpr. A reader that needs more than the TTotal would not
  // fit.
  Currency (*valor)(const TTotal&);
};
// Row order is output order, since GerarTotal walks the table from top to bottom.
constexpr Total kICMSTot[] = {
    {"W03", "vICMS", "Valor do ICMS", [](const TTotal& t) { return t.ICMSTot.vICMS; }},
    {"W04", "vProd", "Valor Total Bruto dos Produtos ou Serviços", [](const TTotal& t) { return t.ICMSTot.vProd; }},
    {"W05", "vDesc", "Valor do desconto", [](const TTotal& t) { return t.ICMSTot.vDesc; }},
    {"W06", "vPIS", "Valor do PIS", [](const TTotal& t) { return t.ICMSTot.vPIS; }},
    {"W07", "vCOFINS", "Valor do COFINS", [](const TTotal& t) { return t.ICMSTot.vCOFINS; }},
    {"W08", "vPISST", "Valor do PIS ST", [](const TTotal& t) { return t.ICMSTot.vPISST; }},
    {"W09", "vCOFINSST", "Valor do COFINS ST", [](const TTotal& t) { return t.ICMSTot.vCOFINSST; }},
    {"W10", "vOutro", "Outras Despesas Acessórias", [](const TTotal& t) { return t.ICMSTot.vOutro; }},
};
constexpr Total kISSQNtot[] = {
    {"W13", "vBC", "Valor da BC do ICMS", [](const TTotal& t) { return t.ISSQNtot.vBC; }},
    {"W14", "vISS", "Valor do Imposto sobre Serviço", [](const TTotal& t) { return t.ISSQNtot.vISS; }},
    {"W15", "vPIS", "Valor do PIS", [](const TTotal& t) { return t.ISSQNtot.vPIS; }},
    {"W16", "vCOFINS", "Valor do COFINS", [](const TTotal& t) { return t.ISSQNtot.vCOFINS; }},
    {"W17", "vPISST", "Valor do PIS ST", [](const TTotal& t) { return t.ISSQNtot.vPISST; }},
    {"W18", "vCOFINSST", "Valor do COFINS ST", [](const TTotal& t) { return t.ISSQNtot.vCOFINSST; }},
};

// The ICMS subgroup of an item of goods, chosen by the issuer's regime and the item's code.
enum class GrupoICMS { Nenhum, ICMS00, ICMS40, ICMSSN102, ICMSSN900 };

// Only RTRegimeNormal looks at the CST; every other regime value goes by the CSOSN, and the code
// of the other regime is ignored even if filled. With the normal regime cst60 gives ICMS40, and
// with another regime csosn500 gives ICMSSN102.
GrupoICMS EscolherICMS(TpcnRegTrib regime, const TICMS& icms) {
  struct Caso {
    int codigo;
    GrupoICMS grupo;
  };
  // Codes mapped to ICMS00 make GerarImposto write a rate, plus an amount in the complete layout.
  // Those mapped to ICMS40 get only origin and code, so moving a code between the two changes
  // which fields go out.
  static constexpr Caso kNormal[] = {
      {cst00, GrupoICMS::ICMS00}, {cst20, GrupoICMS::ICMS00}, {cst90, GrupoICMS::ICMS00}, {cst01, GrupoICMS::ICMS00},
      {cst12, GrupoICMS::ICMS00}, {cst13, GrupoICMS::ICMS00}, {cst14, GrupoICMS::ICMS00}, {cst21, GrupoICMS::ICMS00},
      {cst72, GrupoICMS::ICMS00}, {cst73, GrupoICMS::ICMS00}, {cst74, GrupoICMS::ICMS00}, {cst30, GrupoICMS::ICMS40},
      {cst40, GrupoICMS::ICMS40}, {cst41, GrupoICMS::ICMS40}, {cst50, GrupoICMS::ICMS40}, {cst60, GrupoICMS::ICMS40},
      {cst61, GrupoICMS::ICMS40}};
  // Here only csosn900 leads to a group with rate and amount.
  static constexpr Caso kSimples[] = {{csosn102, GrupoICMS::ICMSSN102}, {csosn300, GrupoICMS::ICMSSN102},
                                      {csosn400, GrupoICMS::ICMSSN102}, {csosn500, GrupoICMS::ICMSSN102},
                                      {csosn900, GrupoICMS::ICMSSN900}};
  if (regime == RTRegimeNormal) {
    for (const Caso& c : kNormal)
      if (c.codigo == icms.CST) return c.grupo;
  } else {
    for (const Caso& c : kSimples)
      if (c.codigo == icms.CSOSN) return c.grupo;
  }
  // A code in neither table ends here, and GerarImposto then writes the ICMS group with no
  // subgroup in it.
  return GrupoICMS::Nenhum;
}

// The PIS and COFINS subgroups share their shape: the code decides which one.
enum class FormaPISCOFINS { Aliq, Qtde, NT, SN, Outr };

// Takes the position in the enumeration, not the printed code: position 4 is code 05 and gives
// Aliq, position 9 is code 49 and gives SN, position 10 is code 50 and gives Outr. The position
// must be zero or more, because it indexes the table directly. Inserting a value into the
// enumeration shifts the meaning of the table.
FormaPISCOFINS EscolherForma(int posicao) {
  // Positions of the shared enumeration: 01 02 03 04 05 06 07 08 09 49, then 50 onwards.
  static constexpr FormaPISCOFINS kAte49[] = {FormaPISCOFINS::Aliq, FormaPISCOFINS::Aliq, FormaPISCOFINS::Qtde,
                                              FormaPISCOFINS::NT,   FormaPISCOFINS::Aliq, FormaPISCOFINS::NT,
                                              FormaPISCOFINS::NT,   FormaPISCOFINS::NT,   FormaPISCOFINS::NT,
                                              FormaPISCOFINS::SN};
  return posicao < 10 ? kAte49[posicao] : FormaPISCOFINS::Outr;
}


}  // namespace

// The list is one string with a bar before and after each entry, so a new entry has to keep that
// form.
TCFeW::TCFeW(TCFe& AOwner) : CFe(AOwner) { Gerador.IgnorarTagNivel = "|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|"; }

// The argument is in hundredths and Currency counts in ten-thousandths, hence the factor of 100: 8
// becomes raw 800, which is 0.08. Comparing whole numbers avoids any rounding at the boundary. The
// test looks at versaoDadosEnt, the version of the input data, and not at versao.
bool TCFeW::VersaoAoMenos(int centesimos) const {
  return CFe.infCFe.versaoDadosEnt >= Currency::FromRaw(static_cast<std::int64_t>(centesimos) * 100);
}


// Returns true when Gerador holds no alert at the end. No step here stops at an alert, so the text
// is there to read even after a false.
bool TCFeW::GerarXml(bool AApenasTagsAplicacao) {
  // Has to be set before any group is written, since the methods below choose their fields by it.
  ApenasTagsAplicacao = AApenasTagsAplicacao;
  // Emptying the three outputs keeps a second call on the same writer from adding to the first
  // document.
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();
  Gerador.LayoutArquivoTXT.clear();

  Gerador.wGrupo("CFe");
  // The attributes are joined into the group name, because wGrupo receives the start tag as one
  // text. The closing call further down names only /infCFe. Of the four attributes, versaoDadosEnt
  // is the one that appears in both layouts.
  std::string atributos = "infCFe";
  if (!ApenasTagsAplicacao) atributos += " versao=\"" + comum::Versao2(CFe.infCFe.versao) + "\"";
  atributos += " versaoDadosEnt=\"" + comum::Versao2(CFe.infCFe.versaoDadosEnt) + "\"";
  if (!ApenasTagsAplicacao) {
    char sb[16];
    // Pads with zeros to six digits, so 10100 becomes 010100. Sixteen characters hold any 32-bit
    // integer with its sign and terminator.
    std::snprintf(sb, sizeof sb, "%06d", CFe.infCFe.versaoSB);
    // The schema wants the key with its "CFe" prefix; the model keeps the bare digits.
    atributos += std::string(" versaoSB=\"") + sb + "\" Id=\"CFe" + CFe.infCFe.ID + "\"";
  }
  Gerador.wGrupo(atributos, "A01");
  GerarIde();
  GerarEmit();
  GerarDest();
  GerarEntrega();
  // The product is passed apart from its item because GerarDet takes the item as const but sets a
  // field of the product.
  for (int i = 0; i < CFe.Det.Count(); ++i) GerarDet(CFe.Det[i], CFe.Det[i].Prod);
  // Raised once, after the loop, so items beyond the 500th are still written.
  if (CFe.Det.Count() > 500) Gerador.wAlerta("H02", "nItem", "Número do item", std::string(kMaximo) + "500");
  GerarTotal();
  GerarPagto();
  GerarInfAdic();
  // From data version 0.08 on the fiscal notes are taken from CFe.obsFisco and stand directly
  // under infCFe. Older versions take them from InfAdic in GerarInfAdic; the two version tests
  // exclude each other, so the notes never go out in both places.
  if (VersaoAoMenos(8) && !ApenasTagsAplicacao) comum::GerarObsFisco(Gerador, CFe.obsFisco, {"ZA01", "ZA02", "ZA02", "ZA03"});
  Gerador.wGrupo("/infCFe");

  const TSignature& s = CFe.signature;
  // A signature counts as present only with digest, value and certificate together, and as absent
  // only with all three empty. One that is partly filled is neither, so only taSempre writes it.
  const bool assinada = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
  const bool semNada = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
  const TpcnTagAssinatura quando = Opcoes.GerarTagAssinatura;
  if (quando == taSempre || (quando == taSomenteSeAssinada && assinada) ||
      (quando == taSomenteParaNaoAssinada && semNada)) {
    // The reference must equal the Id attribute of infCFe, which is built from the same "CFe"
    // prefix and key. The assignment stays in the model after the call.
    CFe.signature.URI = "#CFe" + CFe.infCFe.ID;
    comum::GerarAssinatura(Gerador, CFe.signature);
  }
  Gerador.wGrupo("/CFe");
  return Gerador.ListaDeAlertas.empty();
}

// Keeps only the digits of the key, so an ID of CFe3524 gives 3524-cfe.xml. An empty ID leaves
// just -cfe.xml.
std::string TCFeW::ObterNomeArquivo() const { return qv::text::SoDigitos(CFe.infCFe.ID) + "-cfe.xml"; }

// The shorter layout keeps just the CNPJ, signAC and the till number; the rest of the group
// belongs to the complete one.
void TCFeW::GerarIde() {
  const Tide& ide = CFe.ide;
  const bool completo = !ApenasTagsAplicacao;
  Gerador.wGrupo("ide", "B01");
  if (completo) {
    W(Gerador, B02, ide.cUF);
    // This check adds an alert beside the field, which has already been handed to the writer, so a
    // bad state code still reaches the XML.
    if (!DFeUtil::ValidarCodigoUF(ide.cUF)) Gerador.wAlerta(B02.id, B02.tag, B02.descricao, kInvalido);
    W(Gerador, B03, ide.cNF);
    W(Gerador, B04, ide.modelo);
    W(Gerador, B05, ide.nserieSAT);
    std::string nCFe = std::to_string(ide.nCFe);
    // A number of more than six digits is cut to its first six, so 1234567 goes out as 123456.
    // Shorter numbers pass unchanged.
    W(Gerador, B06, nCFe.size() > 6 ? qv::text::LeInteiro<int>(nCFe.substr(0, 6)).value_or(0) : ide.nCFe);
    W(Gerador, B07, dfe::Data(ide.dEmi()));
    W(Gerador, B08, dfe::Data(ide.hEmi()));
    W(Gerador, B09, ide.cDV);
    // Any environment other than taProducao is written as 2.
    W(Gerador, B10, ide.tpAmb == taProducao ? "1" : "2");
  }
  Gerador.wCampoCNPJCPF("B11", "B11", ide.CNPJ);
  W(Gerador, B12, ide.signAC);
  if (completo) W(Gerador, B13, ide.assinaturaQRCODE);
  W(Gerador, B14, ide.numeroCaixa);
  Gerador.wGrupo("/ide");
}

void TCFeW::GerarEmit() {
  const TEmit& e = CFe.Emit;
  const bool completo = !ApenasTagsAplicacao;
  Gerador.wGrupo("emit", "C01");
  Gerador.wCampoCNPJCPF("C02", "C02a", e.CNPJ);
  if (completo) {
    W(Gerador, C03, e.xNome);
    W(Gerador, C04, e.xFant);
    Gerador.wGrupo("enderEmit", "C05");
    W(Gerador, C06, e.EnderEmit.xLgr);
    // The number is trimmed before it is formatted, and AjustarTagNro is passed on to govern the
    // formatting; GerarEntrega treats its number the same way.
    W(Gerador, C07, DFeUtil::FormatarNroEndereco(Opcoes.AjustarTagNro, qv::text::Apara(e.EnderEmit.nro)));
    W(Gerador, C08, e.EnderEmit.xCpl);
    W(Gerador, C09, e.EnderEmit.xBairro);
    W(Gerador, C10, e.EnderEmit.xMun);
    W(Gerador, C11, e.EnderEmit.CEP);
    Gerador.wGrupo("/enderEmit");
  }
  // The length tests see the registration padded to twelve places, as the device does.
  W(Gerador, C12, comum::IEComBrancos(e.IE));
  // The row of C13 is marked required, so it is this test, not the row, that lets an issuer
  // without a municipal registration leave the tag out. A registration of blanks counts as none.
  const bool temIM = !qv::text::Apara(e.IM).empty();
  if (temIM) W(Gerador, C13, e.IM);
  // The regime is written only in the complete layout, yet GerarImposto reads it in both to choose
  // the ICMS subgroup. It must therefore be filled in the model even when it will not appear.
  if (completo) W(Gerador, C14, RegTribToStr(e.cRegTrib));
  // Needs the municipal registration as well as a regime: without the first, a filled
  // cRegTribISSQN is left out.
  if (temIM && e.cRegTribISSQN != RTISSNenhum) W(Gerador, C15, RegTribISSQNToStr(e.cRegTribISSQN));
  W(Gerador, C16, indRatISSQNToStr(e.indRatISSQN));
  Gerador.wGrupo("/emit");
}

// The group is opened and closed even when the buyer is not identified, unlike GerarEntrega, which
// writes nothing for an empty address.
void TCFeW::GerarDest() {
  Gerador.wGrupo("dest", "E01");
  Gerador.wCampoCNPJCPF("E02", "E03", CFe.Dest.CNPJCPF, false);
  W(Gerador, E04, CFe.Dest.xNome);
  Gerador.wGrupo("/dest");
}

void TCFeW::GerarEntrega() {
  const TEntrega& e = CFe.Entrega;
  // Once past this test the required rows apply, so a delivery address with a single field filled
  // is treated as a whole one.
  if (e.Vazio()) return;
  Gerador.wGrupo("entrega", "G01");
  W(Gerador, G02, e.xLgr);
  W(Gerador, G03, DFeUtil::FormatarNroEndereco(Opcoes.AjustarTagNro, qv::text::Apara(e.nro)));
  W(Gerador, G04, e.xCpl);
  W(Gerador, G05, e.xBairro);
  W(Gerador, G06, e.xMun);
  W(Gerador, G07, e.UF);
  if (!DFeUtil::ValidarUF(e.UF)) Gerador.wAlerta(G07.id, G07.tag, G07.descricao, kInvalido);
  Gerador.wGrupo("/entrega");
}

void TCFeW::GerarDet(const TDetCollectionItem& item, TProd& p) {
  const bool completo = !ApenasTagsAplicacao;
  const bool v010 = VersaoAoMenos(10);
  Gerador.wGrupo("det nItem=\"" + std::to_string(item.nItem) + "\"", "H01");
  Gerador.gtNivel(std::to_string(item.nItem));
  // Overwrites whatever rule the caller had set: fuel is truncated, everything else rounded. It
  // has to come before I11, which writes the value.
  p.indRegra = p.EhCombustivel ? irTruncamento : irArredondamento;
  Gerador.wGrupo("prod", "I01");
  W(Gerador, I02, p.cProd);
  // From data version 0.10 the bar code is required, and an empty one becomes SEM GTIN, whose
  // eight characters just meet the minimum length. Earlier versions pass the empty value on as an
  // optional field.
  Gerador.wCampo(tcStr, "I03", "cEAN", 8, 14, v010 ? 1 : 0, v010 && p.cEAN.empty() ? "SEM GTIN" : p.cEAN,
                 "Código de Barra do Item");
  W(Gerador, I04, p.xProd);
  Gerador.wCampo(tcStr, "I05", "NCM", 2, 8, v010 ? 1 : 0, p.NCM, "Código NCM");
  if (VersaoAoMenos(8)) W(Gerador, I05w, p.CEST);
  // Punctuation is removed so that the four-place limit fits: 5.102 becomes 5102.
  W(Gerador, I06, qv::text::SoDigitos(p.CFOP));
  W(Gerador, I07, p.uCom);
  W(Gerador, I08, p.qCom);
  // Fuel prices use the type tcDe3 and all others tcDe2, so the unit price depends on the same
  // flag as the rounding rule above.
  Gerador.wCampo(p.EhCombustivel ? tcDe3 : tcDe2, "I09", "vUnCom", 3, 15, 1, p.vUnCom,
                 "Valor Unitário de Comercialização");
  if (completo) W(Gerador, I10, p.vProd);
  W(Gerador, I11, indRegraToStr(p.indRegra));
  W(Gerador, I12, p.vDesc);
  W(Gerador, I13, p.vOutro);
  // Discount and other charges, written just above, go in both layouts; the net value and the two
  // shares of the subtotal adjustments go only in the complete one.
  if (completo) {
    W(Gerador, I14, p.vItem);
    W(Gerador, I15, p.vRatDesc);
    W(Gerador, I16, p.vRatAcr);
  }
  for (int i = 0; i < p.obsFiscoDet.Count(); ++i) {
    const TobsFiscoDetCollectionItem& o = p.obsFiscoDet[i];
    // The field name sits inside an attribute that is assembled here by hand, so it is escaped
    // here too. Without that, a quote in it would end the attribute early.
    Gerador.wGrupo("obsFiscoDet xCampoDet=\"" + dfeAuxiliar::EscaparXML(o.xCampoDet) + "\"", "I18");
    W(Gerador, I19, o.xTextoDet);
    Gerador.wGrupo("/obsFiscoDet");
  }
  if (v010) W(Gerador, I20, static_cast<std::int64_t>(p.cANP));
  Gerador.wGrupo("/prod");
  GerarImposto(item.Imposto);
  W(Gerador, V01, item.infAdProd);
  Gerador.wGrupo("/det");
}

void TCFeW::GerarImposto(const TImposto& imp) {
  const bool completo = !ApenasTagsAplicacao;
  Gerador.wGrupo("imposto", "M01");
  W(Gerador, M02, imp.vItem12741);

  const TISSQN& iss = imp.ISSQN;
  // The nature of operation tells goods from services. Below 1 the item gets ICMS; from 1 on it
  // gets ISSQN, but only if at least one of its four amounts is above zero. A service with all
  // four at zero gets neither group.
  if (iss.cNatOp < 1) {
    Gerador.wGrupo("ICMS", "N01");
    const TICMS& icms = imp.ICMS;
    const GrupoICMS grupo = EscolherICMS(CFe.Emit.cRegTrib, icms);
    // Indexed by GrupoICMS, so the names must keep the order of the enumeration. The empty first
    // entry stands for Nenhum and is never reached, because of the test below.
    static constexpr const char* kNome[] = {"", "ICMS00", "ICMS40", "ICMSSN102", "ICMSSN900"};
    if (grupo != GrupoICMS::Nenhum) {
      const char* nome = kNome[static_cast<int>(grupo)];
      Gerador.wGrupo(nome, grupo == GrupoICMS::ICMS00 ? "N02" : grupo == GrupoICMS::ICMS40 ? "N03" : "N04");
      W(Gerador, N06, OrigToStr(icms.orig));
      const bool normal = grupo == GrupoICMS::ICMS00 || grupo == GrupoICMS::ICMS40;
      if (normal)
        W(Gerador, N07, CSTICMSToStr(icms.CST));
      else
        W(Gerador, N10, CSOSNIcmsToStr(icms.CSOSN));
      if (grupo == GrupoICMS::ICMS00 || grupo == GrupoICMS::ICMSSN900) {
        W(Gerador, N08, icms.pICMS);
        // The rate goes in both layouts, the amount only in the complete one. The ISSQN branch
        // splits its rate from its base and amount in the same way.
        if (completo) W(Gerador, N09, icms.vICMS);
      }
      Gerador.wGrupo(std::string("/") + nome);
    }
    Gerador.wGrupo("/ICMS");
  } else if (iss.vDeducISSQN > 0 || iss.vBC > 0 || iss.vAliq > 0 || iss.vISSQN > 0) {
    Gerador.wGrupo("ISSQN", "U01");
    W(Gerador, U02, iss.vDeducISSQN);
    if (completo) W(Gerador, U03, iss.vBC);
    W(Gerador, U04, iss.vAliq);
    if (completo) W(Gerador, U05, iss.vISSQN);
    W(Gerador, U06, iss.cMunFG);
    if (!DFeUtil::ValidarMunicipio(iss.cMunFG)) Gerador.wAlerta(U06.id, U06.tag, U06.descricao, kInvalido);
    W(Gerador, U07, iss.cListServ);
    // The service list is checked only on request and only for a filled code; as elsewhere, a
    // failure adds an alert and the field stays.
    if (Opcoes.ValidarListaServicos && !iss.cListServ.empty()) {
      std::string d = qv::text::SoDigitos(iss.cListServ);
      const int codigo = qv::text::TodosDigitos(qv::text::Apara(iss.cListServ)) && !d.empty() ? qv::text::LeInteiro<int>(d).value_or(0) : 0;
      if (!DFeUtil::ValidarListaServicos(codigo)) Gerador.wAlerta(U07.id, U07.tag, U07.descricao, kInvalido);
    }
    W(Gerador, U08, iss.cServTribMun);
    W(Gerador, U09, iss.cNatOp);
    W(Gerador, U10, indIncentivoToStr(iss.indIncFisc));
    Gerador.wGrupo("/ISSQN");
  }

  // PIS and COFINS: one shape, two sets of names.
  struct Nomes {
    const char* grupo;
    const char* id;
    const char* aliquota;
    const char* valor;
    const char* conflito;
    // Begins every field id of the tribute, and also serves as the test for which tribute is being
    // written: Q is PIS, S is COFINS.
    const char* letra;
  };
  // Writes one tribute with its single subgroup. The position chooses the form while the text in
  // cst is what gets printed, so both must come from the same code. For PIS at position 0 the form
  // is Aliq, giving the subgroup PISAliq with id Q02.
  auto pisCofins = [&](const Nomes& n, int posicao, const std::string& cst, Currency vBC, Currency pAliq,
                       Currency valor, Currency qBCProd, Currency vAliqProd) {
    const std::string L = n.letra;
    Gerador.wGrupo(n.grupo, L + "01");
    const FormaPISCOFINS forma = EscolherForma(posicao);
    // This table and the one of ids below it are indexed by FormaPISCOFINS and must follow its
    // order.
    static constexpr const char* kSufixo[] = {"Aliq", "Qtde", "NT", "SN", "Outr"};
    static constexpr const char* kId[] = {"02", "03", "04", "05", "06"};
    const std::string sub = std::string(n.grupo) + kSufixo[static_cast<int>(forma)];
    Gerador.wGrupo(sub, L + kId[static_cast<int>(forma)]);
    Gerador.wCampo(tcStr, L + "07", "CST", 2, 2, 1, cst, "Código da situação tributária");
    // One of the two quantity values above zero is enough to count as taxed by quantity.
    const bool quantidade = (vAliqProd + qBCProd) > 0;
    // Only the Outr form can be ambiguous. When both sets of values are filled the alert is raised
    // and the quantity fields are the ones written.
    if (forma == FormaPISCOFINS::Outr && (pAliq + vBC) > 0 && quantidade)
      Gerador.wAlerta(L + "06", sub, "Grupo PIS outras operações",
                      n.conflito);
    // For Outr with every value at zero the rate fields are chosen, so the subgroup still has a
    // base and a rate. The NT and SN forms fail both tests and carry only the CST.
    const bool aliq = forma == FormaPISCOFINS::Aliq || (forma == FormaPISCOFINS::Outr && !quantidade);
    const bool qtde = forma == FormaPISCOFINS::Qtde || (forma == FormaPISCOFINS::Outr && quantidade);
    if (aliq) {
      Gerador.wCampo(tcDe2, L + "08", "vBC", 3, 15, 1, vBC, "Valor da BC do ICMS");
      Gerador.wCampo(tcDe4, L + "09", n.aliquota, 5, 5, 1, pAliq,
                     n.letra[0] == 'Q' ? "Alíquota do PIS (em percentual)" : "Alíquota da COFINS (em percentual)");
    }
    if (qtde) {
      // The minimum length is 1 for PISQtde and 5 for PISOutr and both COFINS forms.
      Gerador.wCampo(tcDe4, L + "11", "qBCProd", forma == FormaPISCOFINS::Qtde && n.letra[0] == 'Q' ? 1 : 5, 16, 1,
                     qBCProd, "BC da CIDE");
      Gerador.wCampo(tcDe4, L + "12", "vAliqProd", 5, 15, 1, vAliqProd, "Valor da alíquota (em reais)");
    }
    // The amount closes the subgroup for either way of taxing, so by quantity the ids run 11, 12,
    // 10. Its minimum length drops from 3 to 1 for PISAliq alone.
    if ((aliq || qtde) && completo)
      Gerador.wCampo(tcDe2, L + "10", n.valor, forma == FormaPISCOFINS::Aliq && n.letra[0] == 'Q' ? 1 : 3, 15, 1,
                     valor, n.letra[0] == 'Q' ? "Valor do PIS" : "Valor do COFINS");
    Gerador.wGrupo("/" + sub);
    Gerador.wGrupo(std::string("/") + n.grupo);
  };
  // The two ST groups have no code, so the amounts themselves decide whether the group exists and
  // which pair of fields it holds.
  auto st = [&](const char* grupo, const std::string& L, const char* aliquota, const char* valorTag, Currency vBC,
                Currency pAliq, Currency qBCProd, Currency vAliqProd, Currency valor, const char* descAliq,
                const char* descValor) {
    if (!(vBC > 0 || pAliq > 0 || qBCProd > 0 || vAliqProd > 0 || valor > 0)) return;
    Gerador.wGrupo(grupo, L + "01");
    // Quantity wins when both kinds are filled, and here no alert tells of it.
    if (!((vAliqProd + qBCProd) > 0)) {
      Gerador.wCampo(tcDe2, L + "02", "vBC", 3, 15, 0, vBC, "Valor da BC do ICMS");
      Gerador.wCampo(tcDe4, L + "03", aliquota, 5, 5, 0, pAliq, descAliq);
    } else {
      Gerador.wCampo(tcDe4, L + "04", "qBCProd", 5, 16, 0, qBCProd, "BC da CIDE");
      Gerador.wCampo(tcDe4, L + "05", "vAliqProd", 5, 15, 0, vAliqProd, "Valor da alíquota (em reais)");
    }
    if (completo) Gerador.wCampo(tcDe2, L + "06", valorTag, 3, 15, 1, valor, descValor);
    Gerador.wGrupo(std::string("/") + grupo);
  };

  const TPIS& pis = imp.PIS;
  // The enumeration value is passed twice, as a number for choosing the form and as text for
  // printing.
  pisCofins({"PIS", "", "pPIS", "vPIS",
             "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>", "Q"},
            pis.CST, CSTPISToStr(pis.CST), pis.vBC, pis.pPIS, pis.vPIS, pis.qBCProd, pis.vAliqProd);
  const TPISST& pst = imp.PISST;
  st("PISST", "R", "pPIS", "vPIS", pst.vBc, pst.pPis, pst.qBCProd, pst.vAliqProd, pst.vPIS,
     "Alíquota do PIS (em percentual)", "Valor do PIS");
  const TCOFINS& cof = imp.COFINS;
  pisCofins({"COFINS", "", "pCOFINS", "vCOFINS",
             "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>", "S"},
            cof.CST, CSTCOFINSToStr(cof.CST), cof.vBC, cof.pCOFINS, cof.vCOFINS, cof.qBCProd, cof.vAliqProd);
  const TCOFINSST& cst = imp.COFINSST;
  st("COFINSST", "T", "pCOFINS", "vCOFINS", cst.vBC, cst.pCOFINS, cst.qBCProd, cst.vAliqProd, cst.vCOFINS,
     "Alíquota da COFINS (em percentual)", "Valor do COFINS");
  Gerador.wGrupo("/imposto");
}

void TCFeW::GerarTotal() {
  const TTotal& t = CFe.Total;
  const bool completo = !ApenasTagsAplicacao;
  Gerador.wGrupo("total", "W01");
  // Takes the table as const auto& so that its length stays part of the type; the two tables have
  // eight and six rows. The complete layout writes all rows as soon as one is above zero: with
  // only vICMS at 18.00, the other seven go to the writer as zeros. With none above zero the group
  // is left out.
  auto grupo = [&](const char* nome, const char* id, const auto& linhas) {
    bool algum = false;
    for (const Total& l : linhas) algum = algum || l.valor(t) > 0;
    if (!completo || !algum) return;
    Gerador.wGrupo(nome, id);
    for (const Total& l : linhas) Gerador.wCampo(tcDe2, l.id, l.tag, 3, 15, 1, l.valor(t), l.descricao);
    Gerador.wGrupo(std::string("/") + nome);
  };
  grupo("ICMSTot", "W02", kICMSTot);
  // The grand total stands between the two groups, which is why they are written by two calls and
  // not in a loop.
  if (completo) W(Gerador, W11, t.vCFe);
  grupo("ISSQNtot", "W12", kISSQNtot);
  // Subtotal discount and surcharge go in both layouts, and one of them above zero is enough to
  // open the group.
  if (t.DescAcrEntr.vDescSubtot > 0 || t.DescAcrEntr.vAcresSubtot > 0) {
    Gerador.wGrupo("DescAcrEntr", "W19");
    W(Gerador, W20, t.DescAcrEntr.vDescSubtot);
    W(Gerador, W21, t.DescAcrEntr.vAcresSubtot);
    Gerador.wGrupo("/DescAcrEntr");
  }
  W(Gerador, W22, t.vCFeLei12741);
  Gerador.wGrupo("/total");
}

void TCFeW::GerarPagto() {
  // Raised once, ahead of the loop, and the payments past the tenth are still written.
  if (CFe.Pagto.Count() > 10)
    Gerador.wAlerta("WA02", "MP", "Grupo de informações sobre Pagamento do CFe", std::string(kMaximo) + "10");
  Gerador.wGrupo("pgto", "WA01");
  for (int i = 0; i < CFe.Pagto.Count(); ++i) {
    const TMPCollectionItem& mp = CFe.Pagto[i];
    Gerador.wGrupo("MP", "WA02");
    W(Gerador, WA03, CodigoMPToStr(mp.cMP));
    W(Gerador, WA04, mp.vMP);
    W(Gerador, WA05, mp.cAdmC);
    // The authorization number goes out from data version 0.09 on; with older data a filled cAut
    // is dropped without an alert.
    if (VersaoAoMenos(9)) W(Gerador, WA07, mp.cAut);
    Gerador.wGrupo("/MP");
  }
  if (!ApenasTagsAplicacao) W(Gerador, WA06, CFe.Pagto.vTroco);
  Gerador.wGrupo("/pgto");
}

void TCFeW::GerarInfAdic() {
  const TInfAdic& ia = CFe.InfAdic;
  // A text of blanks alone counts as empty and, with no fiscal notes, leaves the whole group out.
  if (qv::text::Apara(ia.infCpl).empty() && ia.obsFisco.Count() == 0) return;
  Gerador.wGrupo("infAdic", "Z01");
  // The buyer's text keeps its blanks as typed; only line breaks go.
  const bool retirarEspacos = Gerador.Opcoes.RetirarEspacos;
  // The option belongs to the Gerador that all groups share, so it must return to its former value
  // on both ways out. It is put back before the notes below are written, and the catch block
  // restores it and passes the exception on.
  Gerador.Opcoes.RetirarEspacos = false;
  try {
    W(Gerador, Z02, ia.infCpl);
  } catch (...) {
    Gerador.Opcoes.RetirarEspacos = retirarEspacos;
    throw;
  }
  Gerador.Opcoes.RetirarEspacos = retirarEspacos;
  // Counterpart of the call in GerarXml, for data older than version 0.08.
  if (!VersaoAoMenos(8) && !ApenasTagsAplicacao) comum::GerarObsFisco(Gerador, ia.obsFisco, {"Z03", "Z04", "Z04", "Z05"});
  Gerador.wGrupo("/infAdic");
}

// The CF-e writes its XML through this writer; kept beside it, so that the model needs nothing of it.
std::string TCFe::GerarXML(bool ApenasTagsAplicacao) {
  // The writer lives only for this call, so each call starts with fresh alerts and options.
  TCFeW escritor(*this);
  // The model's settings must be copied before GerarXml runs, as the fields are formatted while
  // they are written.
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.Opcoes.AjustarTagNro = AjustarTagNro;
  // The result is not passed on, so the caller receives the text whether or not alerts were
  // raised.
  escritor.GerarXml(ApenasTagsAplicacao);
  // What is stored and returned is the text after ComDeclaracaoXml, not the raw output of the
  // writer, and each call replaces the one kept before.
  FXMLOriginal = qv::text::ComDeclaracaoXml(escritor.Gerador.ArquivoFormatoXML);
  return FXMLOriginal;
}

}  // namespace sat
