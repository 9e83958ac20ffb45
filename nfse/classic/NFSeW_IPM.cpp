/*
 * Writes one service note for the IPM system as a single "nfse" document, where cancelling is the
 * same document with two more fields. The layout sits in tables of rows, each pairing a tag and
 * its limits with a small function that reads the value from the note, so the order of the rows is
 * the order of the elements. GerarXml prepares the shared generator, opens the root and walks the
 * tables group by group, then hands over to the item list and the payment form. Service lines have
 * a table of their own, because their values come from the item and the note together.
 */
#include "nfse/classic/NFSeW_IPM.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"
#include "platform/text/Texto.h"

#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
namespace pc = pnfsConversao;
using dfe::Variant;
using T = ProvedorTracos;
using qv::text::SoDigitos;

// The note's status is the one switch between issuing and cancelling: it adds the number and the
// "C" flag in kNfIpm and drops endereco_informado from the taker.
bool CanceladaIpm(const TNFSe& n) { return n.Status == srCancelado; }
bool EstrangeiroIpm(const TNFSe& n) { return !qv::text::Apara(n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro).empty(); }
// These conditions sit in the last column of a row. They answer with an occurrence count for the
// row, or -1 to keep it out of the document.
std::int16_t SeCancelada(const T&, const TNFSe& n) { return CanceladaIpm(n) ? 1 : -1; }
// Answers 0 rather than 1, so the row it guards stays optional when the note is not cancelled.
std::int16_t SeNaoCancelada(const T&, const TNFSe& n) { return CanceladaIpm(n) ? -1 : 0; }
// SeEstrangeiro and SeNacional are exact opposites, so a taker gets either identificador, estado
// and pais, or cpfcnpj and ie, never a mix.
std::int16_t SeEstrangeiro(const T&, const TNFSe& n) { return EstrangeiroIpm(n) ? 1 : -1; }
std::int16_t SeNacional(const T&, const TNFSe& n) { return EstrangeiroIpm(n) ? -1 : 1; }

// The order of the tests matters: a foreign document wins over a kind the note states, and the
// stated kind wins over the guess by length. In that guess 14 digits give "J" and any other
// length, an empty document included, gives "F".
std::string TipoDoTomadorIpm(const TNFSe& n) {
  if (EstrangeiroIpm(n)) return "E";
  const std::string tipo(qv::text::Apara(n.Tomador.IdentificacaoTomador.Tipo));
  if (!tipo.empty()) return tipo;
  return SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj).size() == 14 ? "J" : "F";
}

// The lambdas capture nothing, so they convert to the plain function pointers a constant table can
// hold. The expression must call the note `n`; the provider's traits are unnamed here and can't be
// used in it.
#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// Date and time are two texts cut from the same DataDoRps. In these formats "mm" is the month and
// "nn" the minute, so five past two in the afternoon gives "14:05:00".
const LinhaCampo kRpsIpm[] = {
    {tcStr, "", "nro_recibo_provisorio", 1, 12, 1, V(n.IdentificacaoRps.Numero), "Número do RPS"},
    {tcStr, "", "serie_recibo_provisorio", 1, 2, 1, V(n.IdentificacaoRps.Serie), "Série do RPS"},
    {tcStr, "", "data_emissao_recibo_provisorio", 1, 10, 1, V(dfe::FormatDateTime("dd/mm/yyyy", TNFSeWClass::DataDoRps(n))),
     "Data de emissão"},
    {tcStr, "", "hora_emissao_recibo_provisorio", 1, 8, 1, V(dfe::FormatDateTime("hh:nn:ss", TNFSeWClass::DataDoRps(n))),
     "Hora de emissão"},
};

// In the order of IPM's schema (nfse.xsd); the IR withheld is required, zero where there is none.
const LinhaCampo kNfIpm[] = {
    {tcStr, "", "numero", 0, 9, 1, V(n.Numero), "", SeCancelada},
    {tcStr, "", "situacao", 1, 1, 1, V(std::string("C")), "", SeCancelada},
    {tcDe2, "", "valor_total", 1, 15, 1, VAL(ValorServicos), "Valor do Serviço"},
    {tcDe2, "", "valor_desconto", 1, 15, 0, VAL(DescontoIncondicionado), "Valor do desconto"},
    {tcDe2, "", "valor_ir", 1, 15, 1, VAL(ValorIr), ""},
    {tcDe2, "", "valor_inss", 1, 15, 0, VAL(ValorInss), ""},
    {tcDe2, "", "valor_contribuicao_social", 1, 15, 0, VAL(ValorCsll), ""},
    {tcDe2, "", "valor_pis", 1, 15, 0, VAL(ValorPis), "Valor do PIS"},
    {tcDe2, "", "valor_cofins", 1, 15, 0, VAL(ValorCofins), "Valor do COFINS"},
    {tcStr, "", "observacao", 1, 1000, 0, V(n.OutrasInformacoes), "Outras Informações"},
};

// The provider is reduced to its document and municipality code; both rows are required.
const LinhaCampo kPrestadorIpm[] = {
    {tcStr, "", "cpfcnpj", 11, 14, 1, V(SoDigitos(n.Prestador.Cnpj)), "CNPJ(MF)"},
    {tcStr, "", "cidade", 1, 9, 1, V(n.PrestadorServico.Endereco.CodigoMunicipio), ""},
};

// In the order of the schema: the kind first; a foreign taker's identifier, state and country where a
// domestic taker has its CPF or CNPJ and state registration; every element after them written, empty where
// the note has nothing.
const LinhaCampo kTomadorIpm[] = {
    {tcStr, "", "endereco_informado", 1, 1, 0, V(std::string(n.Tomador.Endereco.EnderecoInformado ? "S" : "N")), "",
     SeNaoCancelada},
    {tcStr, "", "tipo", 1, 1, 1, V(TipoDoTomadorIpm(n)), ""},
    {tcStr, "", "identificador", 1, 20, 1, V(std::string(qv::text::Apara(n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro))),
     "", SeEstrangeiro},
    {tcStr, "", "estado", 1, 100, 1, V(n.Tomador.Endereco.UF), "", SeEstrangeiro},
    {tcStr, "", "pais", 1, 100, 1, V(n.Tomador.Endereco.xPais), "", SeEstrangeiro},
    {tcStr, "", "cpfcnpj", 0, 14, 1, V(SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj)), "CNPJ(MF)", SeNacional},
    {tcStr, "", "ie", 0, 16, 1, V(SoDigitos(n.Tomador.IdentificacaoTomador.InscricaoEstadual)), "Inscrição Estadual",
     SeNacional},
    {tcStr, "", "nome_razao_social", 1, 100, 1, V(n.Tomador.RazaoSocial), "Razão Social ou Nome"},
    {tcStr, "", "sobrenome_nome_fantasia", 0, 100, 1, V(std::string()), ""},
    {tcStr, "", "logradouro", 0, 70, 1, V(n.Tomador.Endereco.Endereco), "Logradouro"},
    {tcStr, "", "email", 0, 100, 1, V(n.Tomador.Contato.Email), ""},
    {tcStr, "", "numero_residencia", 1, 8, 0, V(n.Tomador.Endereco.Numero), "Número"},
    {tcStr, "", "complemento", 0, 50, 1, V(n.Tomador.Endereco.Complemento), "Complemento (Endereço)"},
    {tcStr, "", "ponto_referencia", 0, 100, 1, V(std::string()), ""},
    {tcStr, "", "bairro", 0, 30, 1, V(n.Tomador.Endereco.Bairro), "Bairro"},
    {tcStr, "", "cidade", 0, 9, 1, V(n.Tomador.Endereco.CodigoMunicipio), ""},
    {tcStr, "", "cep", 0, 8, 1, V(SoDigitos(n.Tomador.Endereco.CEP)), ""},
    {tcStr, "", "ddd_fone_comercial", 0, 3, 1, V(n.Tomador.Contato.DDD), "DDD"},
    {tcStr, "", "fone_comercial", 0, 9, 1, V(n.Tomador.Contato.Telefone), ""},
    {tcStr, "", "ddd_fone_residencial", 0, 3, 1, V(std::string()), ""},
    {tcStr, "", "fone_residencial", 0, 9, 1, V(std::string()), ""},
    {tcStr, "", "ddd_fax", 0, 3, 1, V(std::string()), ""},
    {tcStr, "", "fone_fax", 0, 9, 1, V(std::string()), ""},
};

#undef VAL
#undef V

// A service line's field, whose value may fall back on the note's.
struct LinhaListaIpm {
  // The first members mirror the arguments of wCampo, which GerarItens passes on in the same
  // order.
  TpcnTipoCampo tipo;
  const char* tag;
  std::int16_t min;
  std::int16_t max;
  std::int16_t ocorrencias;
  // Takes the note as well as the item, which is what lets a row fall back on the note.
  Variant (*valor)(const TNFSe&, const TItemServicoCollectionItem&);
  const char* descricao;
};
// The two casts to void keep the compiler quiet in rows that read just one of the two parameters.
#define I(expr) [](const TNFSe& n, const TItemServicoCollectionItem& i) -> Variant { (void)n; (void)i; return expr; }

// A municipal taxation code on the note is used as it is. Without one, the provider's municipality
// is compared as text with the place of incidence: "4204202" against 4204202 gives "1", while an
// unset incidence becomes "0" and does not match a real code.
std::string TributaNoMunicipio(const TNFSe& n) {
  if (!n.Servico.CodigoTributacaoMunicipio.empty()) return n.Servico.CodigoTributacaoMunicipio;
  return n.PrestadorServico.Endereco.CodigoMunicipio == std::to_string(n.Servico.MunicipioIncidencia) ? "1" : "0";
}

// A description or rate missing on the item comes from the note, so an item rate of zero takes the
// note's. valor_issrf carries the item's ISS, but the note's withheld total decides whether it is
// used; otherwise it is zero.
const LinhaListaIpm kListaIpm[] = {
    {tcStr, "tributa_municipio_prestador", 1, 1, 1, I(TributaNoMunicipio(n)), ""},
    {tcStr, "codigo_local_prestacao_servico", 1, 9, 1, I(n.Servico.CodigoMunicipio), ""},
    {tcStr, "unidade_codigo", 1, 9, 0, I(pc::UnidadeToStr(i.TipoUnidade)), ""},
    {tcDe2, "unidade_quantidade", 1, 15, 0, I(i.Quantidade), ""},
    {tcDe10, "unidade_valor_unitario", 1, 30, 0, I(i.ValorUnitario), ""},
    {tcStr, "codigo_item_lista_servico", 1, 9, 1, I(SoDigitos(i.ItemListaServico)), ""},
    {tcStr, "descritivo", 1, 1000, 1, I(i.Descricao.empty() ? n.Servico.Discriminacao : i.Descricao), ""},
    {tcDe4, "aliquota_item_lista_servico", 1, 15, 1, I(i.Aliquota != 0 ? i.Aliquota : n.Servico.Valores.Aliquota), ""},
    {tcStr, "situacao_tributaria", 1, 4, 1, I(pc::NaturezaOperacaoToStr(n.NaturezaOperacao)), ""},
    {tcDe2, "valor_tributavel", 1, 15, 1, I(i.ValorServicos), ""},
    {tcDe2, "valor_deducao", 1, 15, 0, I(i.ValorDeducoes), ""},
    {tcDe2, "valor_issrf", 1, 15, 0, I(n.Servico.Valores.ValorIssRetido > 0 ? i.ValorIss : Currency()),
     "Valor do Imposto sobre Serviço"},
};
#undef I

// A condition outside these five yields an empty text, which GerarFormaPagamento still passes to
// the required tipo_pagamento field.
const char* CodigoDoPagamento(TnfseCondicaoPagamento c) {
  switch (c) {
    case cpAVista: return "1";
    case cpAPrazo: return "2";
    case cpNaApresentacao: return "3";
    case cpCartaoDebito: return "4";
    case cpCartaoCredito: return "5";
  }
  return "";
}

}  // namespace

// Builds the whole document in schema order and returns what ConcluirDocumento reports. It also
// changes the note, by setting its Id.
bool TNFSeW_IPM::GerarXml() {
  // Alerts and text of an earlier write are dropped first, since the generator outlives a single
  // call.
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  // Must be set before the root is opened, because the Id goes into the root tag as an attribute.
  NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;
  // Amounts in this layout take a comma, 10.50 going out as 10,50, so this has to precede the
  // first amount.
  Gerador.Opcoes.DecimalChar = ',';
  Gerador.Prefixo.clear();

  const ProvedorTracos& t = TracosDoProvedor();
  // IPM's service refuses a root without its Id: "Id" where the provider's file names none.
  Gerador.wGrupo("nfse" + AtributoId(NFSe->InfID.ID, "Id"));
  // The test flag is present just for a note marked as not in production; a production note has no
  // such element.
  if (NFSe->Producao == snNao) Gerador.wCampo(tcStr, "", "nfse_teste", 1, 1, 1, 1, "1");
  // A number that reads as zero means there is no RPS to name, and the whole group is left out.
  if (leitura::InteiroOuZero(NFSe->IdentificacaoRps.Numero) > 0) {
    Gerador.wGrupo("rps");
    EscreverLinhas(Gerador, kRpsIpm, *NFSe, t);
    Gerador.wGrupo("/rps");
  }
  Gerador.wGrupo("nf");
  EscreverLinhas(Gerador, kNfIpm, *NFSe, t);
  Gerador.wGrupo("/nf");
  Gerador.wGrupo("prestador");
  EscreverLinhas(Gerador, kPrestadorIpm, *NFSe, t);
  Gerador.wGrupo("/prestador");
  Gerador.wGrupo("tomador");
  EscreverLinhas(Gerador, kTomadorIpm, *NFSe, t);
  Gerador.wGrupo("/tomador");
  GerarItens();
  // The payment form belongs to a normal note; a cancellation ends after its items.
  if (NFSe->Status == srNormal) GerarFormaPagamento();
  Gerador.wGrupo("/nfse");
  return ConcluirDocumento();
}

// Writes one "lista" per item, running each row of kListaIpm against the note and that item. A
// note without items still gets an empty "itens" group.
void TNFSeW_IPM::GerarItens() {
  Gerador.wGrupo("itens");
  const TItemServicoCollection& itens = NFSe->Servico.ItemServico;
  for (int k = 0; k < itens.Count(); ++k) {
    Gerador.wGrupo("lista");
    for (const LinhaListaIpm& l : kListaIpm)
      Gerador.wCampo(l.tipo, "", l.tag, l.min, l.max, l.ocorrencias, l.valor(*NFSe, itens.Items(k)), l.descricao);
    Gerador.wGrupo("/lista");
  }
  Gerador.wGrupo("/itens");
}

// QtdParcela decides whether the installments group is opened, while the Parcelas list decides how
// many entries go in it, so the caller has to fill both.
void TNFSeW_IPM::GerarFormaPagamento() {
  const TCondicaoPagamento& c = NFSe->CondicaoPagamento;
  Gerador.wGrupo("forma_pagamento");
  Gerador.wCampo(tcStr, "", "tipo_pagamento", 1, 9, 1, std::string(CodigoDoPagamento(c.Condicao)), "");
  if (c.QtdParcela > 0) {
    Gerador.wGrupo("parcelas");
    for (int k = 0; k < c.Parcelas.Count(); ++k) {
      const TParcelasCollectionItem& p = c.Parcelas.Items(k);
      Gerador.wGrupo("parcela");
      Gerador.wCampo(tcInt, "#55", "numero", 1, 3, 1, p.Parcela, "");
      Gerador.wCampo(tcDe2, "#55", "valor", 1, 18, 1, p.Valor, "");
      Gerador.wCampo(tcDatVcto, "#55", "data_vencimento", 10, 10, 1, p.DataVencimento, "");
      Gerador.wGrupo("/parcela");
    }
    Gerador.wGrupo("/parcelas");
  }
  Gerador.wGrupo("/forma_pagamento");
}

}  // namespace nfse::classic
