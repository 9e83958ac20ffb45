#include "nfse/classic/NFSeW_Governa.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/LeituraRegras.h"

#include <string_view>

namespace nfse::classic {

namespace {

using namespace dfeConversao;
namespace pc = pnfsConversao;
using dfe::Variant;
using T = ProvedorTracos;

#define V(expr) [](const TNFSe& n, const T&) -> Variant { return expr; }

// Belo Horizonte's neighbour with the newer file and print versions.
bool VersaoNova(const TNFSe& n) { return n.PrestadorServico.Endereco.CodigoMunicipio == "3104007"; }
bool ComRecolhimento(const TNFSe& n) { return !pc::RegRecToStr(n.RegRec).empty(); }
std::int16_t SeRecolhimento(const T&, const TNFSe& n) { return ComRecolhimento(n) ? 1 : -1; }
std::int16_t SeRecolhimento2(const T&, const TNFSe& n) { return ComRecolhimento(n) ? 2 : -1; }
std::int16_t SemRecolhimento(const T&, const TNFSe& n) { return ComRecolhimento(n) ? -1 : 1; }

// The competence's date when its text reads as one, the issue date otherwise.
dfe::TDateTime DataDaCompetencia(const TNFSe& n) {
  try {
    if (const dfe::TDateTime d = leitura::DataDoSistema(n.Competencia); d != 0) return d;
  } catch (const std::exception&) {
  }
  return n.DataEmissao;
}

const LinhaCampo kLoteRps[] = {
    {tcStr, "", "CodCadBic", 1, 15, 1, V(n.Prestador.InscricaoMunicipal), ""},
    {tcStr, "", "VrsArq", 1, 1, 1, V(std::string(VersaoNova(n) ? "4" : "1")), ""},
    {tcStr, "", "ChvAcs", 30, 30, 1, V(n.Prestador.ChaveAcesso), ""},
};

const LinhaCampo kInfRps[] = {
    {tcStr, "", "NumRps", 1, 10, 1, V(n.IdentificacaoRps.Numero), "Número do RPS"},
    {tcStr, "", "CodVer", 1, 10, 1, V(n.CodigoVerificacao), ""},
    {tcStr, "", "VrsImp", 1, 1, 1, V(std::string(VersaoNova(n) ? "5" : "3")), ""},
    {tcStr, "", "NumDocTmd", 11, 14, 1, V(n.Tomador.IdentificacaoTomador.CpfCnpj), ""},
    {tcStr, "", "InsEstTmd", 1, 20, 1, V(n.Tomador.IdentificacaoTomador.InscricaoEstadual), ""},
    {tcStr, "", "TlfTmd", 1, 11, 1, V(n.Tomador.Contato.Telefone), ""},
    {tcStr, "", "InsMunTmd", 1, 20, 1, V(n.Tomador.IdentificacaoTomador.InscricaoMunicipal), ""},
    {tcStr, "", "NomTmd", 5, 100, 1, V(n.Tomador.RazaoSocial), ""},
    {tcStr, "", "DesEndTmd", 5, 100, 1, V(n.Tomador.Endereco.Endereco), ""},
    {tcStr, "", "NomBaiTmd", 1, 60, 1, V(n.Tomador.Endereco.Bairro), ""},
    {tcStr, "", "NomCidTmd", 1, 60, 1, V(n.Tomador.Endereco.xMunicipio), ""},
    {tcStr, "", "CodEstTmd", 2, 2, 1, V(n.Tomador.Endereco.UF), ""},
    {tcStr, "", "CEPTmd", 8, 8, 1, V(n.Tomador.Endereco.CEP), ""},
    {tcStr, "", "EmlTmd", 1, 50, 1, V(n.Tomador.Contato.Email), ""},
    {tcStr, "", "CodAti", 4, 10, 1, V(n.Servico.CodigoTributacaoMunicipio), ""},
    {tcDe2, "", "PerAlq", 1, 15, 1, V(n.Servico.Valores.Aliquota), ""},
    {tcStr, "", "RegRec", 1, 1, 2, V(pc::RegRecToStr(n.RegRec)), "", SeRecolhimento2},
    {tcStr, "", "FrmRec", 1, 1, 1, V(pc::FrmRecToStr(n.FrmRec)), "", SeRecolhimento},
    // Without a collection regime Governa's schema takes the taxation form and the kind of collection alone.
    {tcStr, "", "DatEmsRps", 8, 8, 1, V(dfe::FormatDateTime("yyyymmdd", n.DataEmissao)), "", SeRecolhimento},
    {tcStr, "", "AnoCpt", 1, 1, 1, V(dfe::FormatDateTime("yyyy", DataDaCompetencia(n))), "", SeRecolhimento},
    {tcStr, "", "MesCpt", 1, 1, 1, V(dfe::FormatDateTime("mm", DataDaCompetencia(n))), "", SeRecolhimento},
    {tcStr, "", "FrmTrb", 1, 2, 1, V(std::string("11")), "", SemRecolhimento},
    {tcStr, "", "TipRec", 1, 1, 1, V(n.TipoRecolhimento), "", SemRecolhimento},
    // The amounts in the order of Governa's schema, the transfer first.
    {tcDe2, "", "VlrRep", 1, 16, 1, V(n.Servico.Valores.ValorRepasse), ""},
    {tcDe2, "", "VlrDed", 1, 16, 1, V(n.Servico.Valores.ValorDeducoes), ""},
    {tcDe2, "", "VlrDsc", 1, 16, 1, V(n.Servico.Valores.DescontoCondicionado), ""},
    {tcDe2, "", "VlrPIS", 1, 16, 1, V(n.Servico.Valores.ValorPis), ""},
    {tcDe2, "", "VlrCOFINS", 1, 16, 1, V(n.Servico.Valores.ValorCofins), ""},
    {tcDe2, "", "VlrINSS", 1, 16, 1, V(n.Servico.Valores.ValorInss), ""},
    {tcDe2, "", "VlrIR", 1, 16, 1, V(n.Servico.Valores.ValorIr), ""},
    {tcDe2, "", "VlrCSLL", 1, 16, 1, V(n.Servico.Valores.ValorCsll), ""},
    {tcDe2, "", "VlrOtrRtn", 1, 16, 1, V(n.Servico.Valores.valorOutrasRetencoes), ""},
    // The place of service and the other retentions' description come with a collection regime.
    {tcStr, "", "EstServ", 1, 1, 1,
     V(n.Servico.UFPrestacao.empty() ? n.Tomador.Endereco.UF : n.Servico.UFPrestacao), "", SeRecolhimento},
    {tcStr, "", "MunSvc", 1, 1, 1,
     V(n.Servico.CodigoMunicipio.empty() ? n.Tomador.Endereco.CodigoMunicipio : n.Servico.CodigoMunicipio), "",
     SeRecolhimento},
    {tcStr, "", "DesOtrRtn", 1, 1000, 1, V(n.Servico.Valores.DescricaoOutrasRetencoes), "", SeRecolhimento},
    {tcStr, "", "Obs", 1, 1000, 1, V(n.OutrasInformacoes), ""},
};

#undef V

// Governa's schema has an item's sequence, description and value, no quantity: the value is what the
// item charges (two hours at 10.00 are 20.00), or the note's items would add up to less than its service.
const LinhaItemServico kItemRps[] = {
    {tcInt, "SeqItem", 1, 2, [](const TItemServicoCollectionItem&, int seq) -> Variant { return seq; }},
    {tcStr, "DesSvc", 0, 100, [](const TItemServicoCollectionItem& i, int) -> Variant { return i.Descricao; }},
    {tcDe2, "VlrUnt", 1, 16,
     [](const TItemServicoCollectionItem& i, int) -> Variant {
       if (i.ValorTotal != Currency()) return i.ValorTotal;
       return i.Quantidade == Currency() ? i.ValorUnitario : i.Quantidade * i.ValorUnitario;
     }},
};

}  // namespace

bool TNFSeW_Governa::GerarXml() {
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.Opcoes.DecimalChar = ',';
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  Gerador.Prefixo = Prefixo4;

  const ProvedorTracos& t = TracosDoProvedor();
  Gerador.wGrupo("LoteRps");
  // The batch's own fields carry the fields' prefix, as the cancellation's and the query's do.
  Gerador.Prefixo = Prefixo3;
  EscreverLinhas(Gerador, kLoteRps, *NFSe, t);
  Gerador.Prefixo = Prefixo4;
  Gerador.wGrupo("Rps");
  Gerador.wGrupo("InfRps");
  Gerador.Prefixo = Prefixo3;
  EscreverLinhas(Gerador, kInfRps, *NFSe, t);
  GerarItens();
  Gerador.wGrupo("/InfRps");
  Gerador.wGrupo("/Rps");
  Gerador.wGrupo("/LoteRps");
  return ConcluirDocumento();
}

// The groups carry the element prefix, their fields the prefix of the RPS's content.
void TNFSeW_Governa::GerarItens() {
  Gerador.Prefixo = Prefixo4;
  Gerador.wGrupo("ItensRps");
  EscreverItensServico(Gerador, "ItemRps", kItemRps, NFSe->Servico.ItemServico, Prefixo4, Prefixo3);
  Gerador.wGrupo("/ItensRps");
}

}  // namespace nfse::classic
