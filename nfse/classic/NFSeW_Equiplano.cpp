/*
 * Builds the "rps" document of one RPS by walking constant tables whose rows pair a tag and its
 * limits with a small function that reads the value from the note. GerarXml resets the shared
 * Gerador, then writes table after table, so the order of its calls is the order of the elements.
 * The services are first gathered in a vector, which lets a note written from its totals and a
 * note written item by item go through the same loop. Groups are opened by name and closed by the
 * same name with a leading "/", and each pair must stay balanced.
 */
#include "nfse/classic/NFSeW_Equiplano.h"

#include "nfse/classic/LeituraRegras.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using dfe::Variant;
using T = ProvedorTracos;

// The service code's item and sub-item, "14.01" -> 14 and 1, "1.05" and "01.05" -> 1 and 5. A code with
// no digit has neither: both go out empty, with their alert, and the document is still written whole.
struct ItemSubItemEquiplano {
  std::string item, subitem;
};
// Works on the digits alone, so "14.01" and "1401" give the same result. The length of the
// resulting number, not the position of the dot, decides where the item ends.
ItemSubItemEquiplano DividirCodigoEquiplano(std::string_view codigo) {
  const std::string digitos = qv::text::SoDigitos(codigo);
  if (digitos.empty()) return {};
  // Going through a number drops the leading zeros: "01.05" becomes "0105", then 105, the same
  // text that "1.05" gives.
  const std::string texto = std::to_string(leitura::InteiroOuZero(digitos));
  // Four characters mean a two-digit item, three a one-digit one: "1401" splits into "14" and
  // "01", "105" into "1" and "05".
  const std::size_t tamanhoItem = texto.size() >= 4 ? 2 : 1;
  // Each part is converted once more so that it loses its own leading zero: the "01" of "1401"
  // goes out as "1".
  const auto inteiro = [&](std::size_t de, std::size_t n) {
    return std::to_string(leitura::InteiroOuZero(texto.substr(std::min(de, texto.size()), n)));
  };
  return {inteiro(0, tamanhoItem), inteiro(tamanhoItem, 2)};
}

// A foreign document wins over whatever CpfCnpj holds, unless it is blank. Otherwise the digits
// are counted without punctuation: the 14 of a CNPJ give "2", and every other length, an empty one
// included, gives "1".
std::string TipoDocumentoEquiplano(const TIdentificacaoTomador& id) {
  if (!qv::text::Apara(id.DocTomadorEstrangeiro).empty()) return "3";
  return qv::text::SoDigitos(id.CpfCnpj).size() == 14 ? "2" : "1";
}

// The lambda captures nothing, so a row can hold it as a plain function. The expression sees the
// note as n; the provider's traits are unnamed and can't be used in it.
#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }
#define VAL(campo) V(n.Servico.Valores.campo)

// Rows follow the argument order of wCampo: type, alert identifier, tag, least and greatest size,
// occurrence, value, description. The status "1" is the same for every RPS.
const LinhaCampo kIdentificacaoEquiplano[] = {
    {tcInt, "", "nrRps", 1, 15, 1, V(qv::text::SoDigitos(n.IdentificacaoRps.Numero)), "Número do RPS"},
    {tcStr, "", "nrEmissorRps", 1, 1, 1, V(n.IdentificacaoRps.Serie), "Série do RPS"},
    {tcDatHor, "", "dtEmissaoRps", 19, 19, 1, V(n.DataEmissao), "Data de emissão"},
    {tcStr, "", "stRps", 1, 1, 1, V(std::string("1")), ""},
    {tcStr, "", "tpTributacao", 1, 1, 1, V(pnfsConversao::NaturezaOperacaoToStr(n.NaturezaOperacao)), ""},
    {tcStr, "", "isIssRetido", 1, 1, 1,
     V(pnfsConversao::SituacaoTributariaToStr(n.Servico.Valores.IssRetido, proNenhum)), ""},
};

// The number is cut to its digits, the foreign document goes out as typed. Both come from the
// fields that TipoDocumentoEquiplano looks at, so a change to one source must be made in both
// places.
const LinhaCampo kDocumentoEquiplano[] = {
    {tcStr, "", "nrDocumento", 1, 14, 1, V(qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj)), ""},
    {tcStr, "", "tpDocumento", 1, 1, 1, V(TipoDocumentoEquiplano(n.Tomador.IdentificacaoTomador)), ""},
    {tcStr, "", "dsDocumentoEstrangeiro", 0, 20, 1, V(n.Tomador.IdentificacaoTomador.DocTomadorEstrangeiro), ""},
};

// Written after the "documento" group is closed, still inside "tomador". Only the e-mail and the
// state registration are declared with occurrence 0.
const LinhaCampo kTomadorEquiplano[] = {
    {tcStr, "", "nmTomador", 1, 80, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "dsEmail", 0, 80, 0, V(n.Tomador.Contato.Email), ""},
    {tcStr, "", "nrInscricaoEstadual", 0, 20, 0, V(n.Tomador.IdentificacaoTomador.InscricaoEstadual), ""},
    {tcStr, "", "dsEndereco", 0, 40, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "nrEndereco", 0, 10, 1, V(n.Tomador.Endereco.Numero), ""},
    {tcStr, "", "dsComplemento", 0, 60, 1, V(n.Tomador.Endereco.Complemento), ""},
    {tcStr, "", "nmBairro", 0, 25, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "nrCidadeIbge", 0, 7, 1, V(n.Tomador.Endereco.CodigoMunicipio), ""},
    {tcStr, "", "nmUf", 0, 2, 1, V(n.Tomador.Endereco.UF), ""},
    {tcStr, "", "nmPais", 1, 40, 1, V(n.Tomador.Endereco.xPais), ""},
    {tcStr, "", "nrCep", 0, 15, 1, V(qv::text::SoDigitos(n.Tomador.Endereco.CEP)), ""},
    {tcStr, "", "nrTelefone", 0, 20, 1, V(n.Tomador.Contato.Telefone), ""},
};

// These rows read the note, not the service being written, which is why they are kept apart from
// the service tables.
const LinhaCampo kDeducaoEquiplano[] = {
    {tcDe2, "", "vlDeducao", 1, 15, 1, VAL(ValorDeducoes), ""},
    {tcStr, "", "dsJustificativaDeducao", 1, 255, 1, VAL(JustificativaDeducao), ""},
};

// Every rate has a declared maximum of 2: a rate with its decimals goes out whole, with the size alert.
const LinhaCampo kTotaisEquiplano[] = {
    {tcDe2, "", "vlTotalRps", 1, 15, 1, VAL(ValorServicos), ""},
    {tcDe2, "", "vlLiquidoRps", 1, 15, 1, VAL(ValorLiquidoNfse), ""},
};
// Here vlIss is the retained ISS, whereas vlIssServico in the service list is the ISS of the
// service itself.
const LinhaCampo kRetencoesEquiplano[] = {
    {tcDe2, "", "vlCofins", 1, 15, 1, VAL(ValorCofins), ""},
    {tcDe2, "", "vlCsll", 1, 15, 1, VAL(ValorCsll), ""},
    {tcDe2, "", "vlInss", 1, 15, 1, VAL(ValorInss), ""},
    {tcDe2, "", "vlIrrf", 1, 15, 1, VAL(ValorIr), ""},
    {tcDe2, "", "vlPis", 1, 15, 1, VAL(ValorPis), ""},
    {tcDe2, "", "vlIss", 1, 15, 1, VAL(ValorIssRetido), ""},
    {tcDe2, "", "vlAliquotaCofins", 1, 6, 1, VAL(AliquotaCofins), ""},
    {tcDe2, "", "vlAliquotaCsll", 1, 6, 1, VAL(AliquotaCsll), ""},
    {tcDe2, "", "vlAliquotaInss", 1, 6, 1, VAL(AliquotaInss), ""},
    {tcDe2, "", "vlAliquotaIrrf", 1, 6, 1, VAL(AliquotaIr), ""},
    {tcDe2, "", "vlAliquotaPis", 1, 6, 1, VAL(AliquotaPis), ""},
};

#undef VAL
#undef V

// One "servico": the code's parts, the amounts of the note or of one entry, and the note's deduction.
struct ServicoEquiplano {
  // GerarXml fills this struct by position. Swapping two Currency fields, such as base and iss,
  // would still compile and put each amount under the other's tag.
  ItemSubItemEquiplano codigo;
  Currency valor;
  double aliquota;
  Currency base, iss;
  std::string discriminacao;
};

// A service needs its own row type because the value comes from a ServicoEquiplano and not from
// the note. Only the maximum is kept here; the least size and the occurrence are 1 for every row
// and are supplied by EscreverServicoEquiplano.
struct LinhaServicoEquiplano {
  TpcnTipoCampo tipo;
  const char* tag;
  std::int16_t max;
  Variant (*valor)(const ServicoEquiplano&);
};
#define S(expr) [](const ServicoEquiplano& s) -> Variant { return expr; }
// The service's fields are split into two tables because the optional "deducao" group goes between
// the rate and the calculation base.
const LinhaServicoEquiplano kServicoAntesDaDeducaoEquiplano[] = {
    {tcStr, "nrServicoItem", 2, S(s.codigo.item)},
    {tcStr, "nrServicoSubItem", 2, S(s.codigo.subitem)},
    {tcDe2, "vlServico", 15, S(s.valor)},
    {tcDe2, "vlAliquota", 6, S(s.aliquota)},
};
const LinhaServicoEquiplano kServicoAposADeducaoEquiplano[] = {
    {tcDe2, "vlBaseCalculo", 15, S(s.base)},
    {tcDe2, "vlIssServico", 15, S(s.iss)},
    {tcStr, "dsDiscriminacaoServico", 1024, S(s.discriminacao)},
};
#undef S

// Taking the array by reference keeps its length in the type, so a row added to either table is
// written without a count to update.
template <std::size_t N>
void EscreverServicoEquiplano(dfe::TGerador& g, const LinhaServicoEquiplano (&linhas)[N], const ServicoEquiplano& s) {
  for (const LinhaServicoEquiplano& l : linhas) g.wCampo(l.tipo, "", l.tag, 1, l.max, 1, l.valor(s), "");
}

}  // namespace

bool TNFSeW_Equiplano::GerarXml() {
  // Gerador keeps its state between calls: without these two resets a second run would start with
  // the alerts and the text of the first.
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.DecimalChar = '.';
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  // The identifier is stored in the note itself, so writing the document modifies NFSe.
  NFSe->InfID.ID = leitura::IdDoRps(NFSe->IdentificacaoRps);

  const ProvedorTracos& t = TracosDoProvedor();
  const TNFSe& n = *NFSe;
  Gerador.wGrupo("rps");
  EscreverLinhas(Gerador, kIdentificacaoEquiplano, n, t);
  // Both the document and the name are required: with either one empty, the whole "tomador" group
  // is left out.
  if (!n.Tomador.IdentificacaoTomador.CpfCnpj.empty() && !n.Tomador.RazaoSocial.empty()) {
    Gerador.wGrupo("tomador");
    Gerador.wGrupo("documento");
    EscreverLinhas(Gerador, kDocumentoEquiplano, n, t);
    Gerador.wGrupo("/documento");
    EscreverLinhas(Gerador, kTomadorEquiplano, n, t);
    Gerador.wGrupo("/tomador");
  }

  const TValores& v = n.Servico.Valores;
  const ItemSubItemEquiplano daNota = DividirCodigoEquiplano(n.Servico.ItemListaServico);
  std::vector<ServicoEquiplano> servicos;
  const TItemServicoCollection& itens = n.Servico.ItemServico;
  // A note with no item or a single one takes its amounts, code and description from the totals;
  // the item's own values are not read. From two items on, each gives one "servico", in the order
  // of the collection.
  if (itens.Count() < 2) {
    servicos.push_back({daNota, v.ValorServicos, v.Aliquota, v.BaseCalculo, v.ValorIss, n.Servico.Discriminacao});
  } else {
    for (int i = 0; i < itens.Count(); ++i) {
      const TItemServicoCollectionItem& e = itens.Items(i);
      // An item without a code of its own takes the note's, which was split once before the loop.
      servicos.push_back({e.CodServ.empty() ? daNota : DividirCodigoEquiplano(e.CodServ), e.ValorUnitario, e.Aliquota,
                          e.BaseCalculo, e.ValorIss, e.Discriminacao});
    }
  }
  Gerador.wGrupo("listaServicos");
  for (const ServicoEquiplano& s : servicos) {
    Gerador.wGrupo("servico");
    EscreverServicoEquiplano(Gerador, kServicoAntesDaDeducaoEquiplano, s);
    // The test and the amount belong to the note, so the group appears either in every service or
    // in none, with the same content each time. A zero deduction writes no group.
    if (v.ValorDeducoes > Currency()) {
      Gerador.wGrupo("deducao");
      EscreverLinhas(Gerador, kDeducaoEquiplano, n, t);
      Gerador.wGrupo("/deducao");
    }
    EscreverServicoEquiplano(Gerador, kServicoAposADeducaoEquiplano, s);
    Gerador.wGrupo("/servico");
  }
  Gerador.wGrupo("/listaServicos");
  EscreverLinhas(Gerador, kTotaisEquiplano, n, t);
  Gerador.wGrupo("retencoes");
  EscreverLinhas(Gerador, kRetencoesEquiplano, n, t);
  Gerador.wGrupo("/retencoes");
  Gerador.wGrupo("/rps");
  return ConcluirDocumento();
}

}  // namespace nfse::classic
