// The inbound invoice window's steps its parts share (the purchase order's and the XML import's): the item's
// taxes, cost, quantity and total, its check, the item panel, the supplier's look-up, the lists and the buttons
// that follow them. The window and its parts build on it.
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"

#include "platform/text/Inteiro.h"
#include "purchases/janelas/CamposNotaEntrada.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>
#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EscolhaGrade.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/janelas/FormaPagamentoNFe.h"
#include "platform/data/DateTime.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "purchases/ImpressaoNotaEntrada.h"
#include "purchases/NotaEntrada.h"
#include "purchases/VinculoProduto.h"
#include "purchases/calc/CalculoEntrada.h"
#include "purchases/janelas/DialogosNotaEntrada.h"
#include "purchases/janelas/Form_Input_Divergencia_PedidoCompra_NotaEntrada.h"
#include "reports/Consulta.h"
#include "reports/framework/VisualizadorRelatorio.h"

namespace qv::compras {

using qv::core::AppError;
using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Date;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

using namespace campos;

// Gives an empty string for a field the class does not have as well as for a null one, so callers
// can test the result with empty() and never touch an absent field. The text comes back trimmed.
std::string CampoPessoa(const qv::core::TClasseBase& p, std::string_view campo) {
  return p.CampoExiste(campo) && !p.GetCampo(campo).IsEmptyOrNull()
             ? std::string(qv::text::Apara(p.GetCampo(campo).AsString()))
             : std::string();
}

}  // namespace

// Moves an item's ICMS ST and FCP ST between being taxes of the item and being part of its cost,
// according to the CST. The amount per unit and in total comes from the kernel. The zero left in
// VALORICMSST marks an item whose ST was already taken, and both directions test it.
void TForm_Cadastro_NotasEntrada::AjustaIcmsStCusto() {
  if (!EmEdicao(cdsItens)) Edita(cdsItens);
  const int cst = qv::text::Estreito<int>(Int(cdsItens, "CODCST"), "CODCST");
  const bool viaXml = Txt(cdsDados, "VIAXML") == "S";
  if ((cst == 9 || cst == 11) && Moeda(cdsItens, "VALORICMSST") > 0) {
    // An imported item is worked out from the supplier's original ST, a typed one from its current
    // ST. The result is applied further down only to imported items; a typed item keeps its price
    // and just loses the tax figures.
    const auto r = calc::AjustaIcmsStCusto(
        viaXml, cst, viaXml ? Moeda(cdsItens, "VALORICMSSTORIGINAL") : Moeda(cdsItens, "VALORICMSST"),
        Moeda(cdsItens, "VALORFCPSTORIGINAL"), Moeda(cdsItens, "QUANTIDADE"));
    if (viaXml) {
      // The header is corrected first because it reads the item's ST fields, which are zeroed at
      // the end of this branch. With ST 50 and FCP ST 10, TOTALICMSST falls by 50, TOTALFCPST by
      // 10 and TOTALPRODUTOS rises by 60, so the three together keep their sum.
      Edita(cdsDados);
      PoeMoeda(cdsDados, "TOTALBCICMSST", Moeda(cdsDados, "TOTALBCICMSST") - Moeda(cdsItens, "VALORBCICMSST"));
      PoeMoeda(cdsDados, "TOTALICMSST", Moeda(cdsDados, "TOTALICMSST") - Moeda(cdsItens, "VALORICMSST"));
      PoeMoeda(cdsDados, "TOTALFCPST", Moeda(cdsDados, "TOTALFCPST") - Moeda(cdsItens, "VALORFCPST"));
      PoeMoeda(cdsDados, "TOTALPRODUTOS",
               Moeda(cdsDados, "TOTALPRODUTOS") + Moeda(cdsItens, "VALORICMSST") + Moeda(cdsItens, "VALORFCPST"));
      PoeMoeda(cdsItens, "VALORUNITARIO", Moeda(cdsItens, "VALORUNITARIO") + r.valorUnitario);
      PoeMoeda(cdsItens, "VALORTOTAL", Moeda(cdsItens, "VALORTOTAL") + r.total);
      // Reads the VALORTOTAL written just before, so the two lines cannot be swapped. A new total
      // of 1060 with a discount of 100 gives a net of 960.
      PoeMoeda(cdsItens, "VALORTOTALLIQUIDO", Moeda(cdsItens, "VALORTOTAL") - Moeda(cdsItens, "VALORDESCONTO"));
    }
    // Clearing VALORICMSST also keeps the next call with the same CST from entering this branch
    // and adding the tax to the cost a second time.
    for (const char* c : {"VALORICMSST", "VALORBCICMSST", "VALORFCPST", "VALORBCFCPST", "ALIQUOTAFCPST"})
      PoeMoeda(cdsItens, c, Currency());
    return;
  }
  // The way back is open only when the supplier's CST is on the item again, the file did bring an
  // ST and the item holds none now. An item whose ST was never taken still has VALORICMSST above
  // zero and is left alone.
  const Currency stOriginal = Moeda(cdsItens, "VALORICMSSTORIGINAL");
  if (Int(cdsItens, "CODCST") == Int(cdsItens, "CODCSTORIGINAL") && stOriginal > 0 &&
      Moeda(cdsItens, "VALORICMSST") == Currency() && cst != 11) {
    // The supplier's CST again: the ST and FCP ST the cost took go back to being taxes of the item.
    const Currency fcpStOriginal = Moeda(cdsItens, "VALORFCPSTORIGINAL");
    // Called with CST 9 and as imported, whatever the item's present CST, so that the kernel
    // repeats the calculation that loaded the cost and the same amounts can be subtracted.
    const auto r = calc::AjustaIcmsStCusto(true, 9, stOriginal, fcpStOriginal, Moeda(cdsItens, "QUANTIDADE"));
    PoeMoeda(cdsItens, "VALORUNITARIO", Moeda(cdsItens, "VALORUNITARIO") - r.valorUnitario);
    PoeMoeda(cdsItens, "VALORTOTAL", Moeda(cdsItens, "VALORTOTAL") - r.total);
    PoeMoeda(cdsItens, "VALORTOTALLIQUIDO", Moeda(cdsItens, "VALORTOTAL") - Moeda(cdsItens, "VALORDESCONTO"));
    // The five fields are restored before the header is touched: the TOTALPRODUTOS line below
    // reads VALORFCPST and needs the supplier's figure in it, not the zero.
    for (const auto& [campo, original] :
         {std::pair{"VALORICMSST", "VALORICMSSTORIGINAL"}, std::pair{"VALORBCICMSST", "VALORBCICMSSTORIGINAL"},
          std::pair{"VALORFCPST", "VALORFCPSTORIGINAL"}, std::pair{"VALORBCFCPST", "VALORBCFCPSTORIGINAL"},
          std::pair{"ALIQUOTAFCPST", "ALIQUOTAFCPSTORIGINAL"}})
      PoeMoeda(cdsItens, campo, Moeda(cdsItens, original));
    Edita(cdsDados);
    PoeMoeda(cdsDados, "TOTALBCICMSST", Moeda(cdsDados, "TOTALBCICMSST") + Moeda(cdsItens, "VALORBCICMSSTORIGINAL"));
    PoeMoeda(cdsDados, "TOTALICMSST", Moeda(cdsDados, "TOTALICMSST") + stOriginal);
    PoeMoeda(cdsDados, "TOTALFCPST", Moeda(cdsDados, "TOTALFCPST") + fcpStOriginal);
    PoeMoeda(cdsDados, "TOTALPRODUTOS", Moeda(cdsDados, "TOTALPRODUTOS") - stOriginal - Moeda(cdsItens, "VALORFCPST"));
    return;
  }
  // CST 11 gets here only without an ST above zero, since the first branch returns otherwise; this
  // clears what may remain in the base and the FCP ST fields. CODCFOP holds register codes, not
  // the four-digit CFOP.
  const auto cfop = Int(cdsItens, "CODCFOP");
  if (cst == 11 && (cfop == 49 || cfop == 63 || cfop == 158 || cfop == 173))
    for (const char* c : {"VALORICMSST", "VALORBCICMSST", "VALORFCPST", "VALORBCFCPST", "ALIQUOTAFCPST"})
      PoeMoeda(cdsItens, c, Currency());
}

// An item of the supplier's file keeps the supplier's ICMS unless its CST says otherwise: the CST of
// tax charged before (register code 9) takes the item's ICMS out of the invoice's totals as well, and
// the supplier's CST given back brings the supplier's figures back with them.
void TForm_Cadastro_NotasEntrada::CalculaIcmsItemXml(int cst) {
  // Each name plus the suffix ORIGINAL is the field with the supplier's figure, which is how the
  // restoring loop finds its source. A field added here needs such a twin.
  static constexpr const char* kIcms[] = {"VALORICMS", "VALORBCICMS", "ALIQUOTAICMS", "PERCENTUALREDBC"};
  // Adds signed amounts to the header's ICMS base and value: positive when an item's ICMS comes
  // back, negative when it leaves.
  auto somaNaNota = [this](Currency base, Currency valor) {
    Edita(cdsDados);
    PoeMoeda(cdsDados, "TOTALBCICMS", Moeda(cdsDados, "TOTALBCICMS") + base);
    PoeMoeda(cdsDados, "TOTALICMS", Moeda(cdsDados, "TOTALICMS") + valor);
  };
  const auto cfop = Int(cdsItens, "CODCFOP");
  // Recognises the return to the supplier's CST by an ST that is still zero although the file had
  // one. AjustaIcmsStCusto puts that ST back, so this calculation has to run before it; afterwards
  // the branch would no longer be taken.
  if (Int(cdsItens, "CODCST") == Int(cdsItens, "CODCSTORIGINAL") && Moeda(cdsItens, "VALORICMSSTORIGINAL") > 0 &&
      Moeda(cdsItens, "VALORICMSST") == Currency() && cst != 11) {
    for (const char* campo : kIcms) PoeMoeda(cdsItens, campo, Moeda(cdsItens, (std::string(campo) + "ORIGINAL").c_str()));
    somaNaNota(Moeda(cdsItens, "VALORBCICMSORIGINAL"), Moeda(cdsItens, "VALORICMSORIGINAL"));
  } else if (cst == 9) {
    // The totals are reduced only while the item still has the supplier's ICMS. With base 1000 and
    // ICMS 180, the first call takes both out and zeroes the item; a second call compares 0 with
    // 180 and leaves the header as it is.
    if (Moeda(cdsItens, "VALORICMS") == Moeda(cdsItens, "VALORICMSORIGINAL"))
      somaNaNota(-Moeda(cdsItens, "VALORBCICMS"), -Moeda(cdsItens, "VALORICMS"));
    for (const char* campo : kIcms) PoeMoeda(cdsItens, campo, Currency());
  } else if (cst == 11 && (cfop == 49 || cfop == 63 || cfop == 158 || cfop == 173)) {
    for (const char* campo : kIcms) PoeMoeda(cdsItens, campo, Currency());
  } else if (Moeda(cdsItens, "VALORBCICMS") == Currency() && Moeda(cdsItens, "PERCENTUALREDBC") > 0) {
    // The file gave a reduction percentage but no base, so the base is derived from the net total
    // and the ICMS from that base. Without a positive net total the fields stay as they are. The
    // header is not changed here, nor in the last branch.
    const Currency liquido = Moeda(cdsItens, "VALORTOTALLIQUIDO");
    if (liquido > 0) {
      const Currency base = calc::CalculaPercentual(Moeda(cdsItens, "PERCENTUALREDBC"), liquido);
      PoeMoeda(cdsItens, "VALORBCICMS", base);
      PoeMoeda(cdsItens, "VALORICMS", calc::CalculaPercentual(Moeda(cdsItens, "ALIQUOTAICMS"), base));
    }
  } else if (Moeda(cdsItens, "VALORBCICMS") > 0 && Moeda(cdsItens, "ALIQUOTAICMS") > 0) {
    // The supplier's base and rate are kept and only the value is worked out again, so a corrected
    // base or rate shows up in VALORICMS.
    PoeMoeda(cdsItens, "VALORICMS",
             calc::CalculaPercentual(Moeda(cdsItens, "ALIQUOTAICMS"), Moeda(cdsItens, "VALORBCICMS")));
  }
}

// Recalculates the ICMS of the item being edited and does nothing on a row that is not in editing.
// Typed items go through the kernel's calculation, imported ones through CalculaIcmsItemXml, which
// starts from the supplier's figures.
void TForm_Cadastro_NotasEntrada::CalculaIcmsItem() {
  if (!EmEdicao(cdsItens)) return;
  const int cst = qv::text::Estreito<int>(Int(cdsItens, "CODCST"), "CODCST");
  // Anything other than "N" takes the imported route, an empty VIAXML included, so a typed invoice
  // must have the flag set; EntradaManual does that.
  if (Txt(cdsDados, "VIAXML") != "N") {
    CalculaIcmsItemXml(cst);
    return;
  }
  // The register codes of the CSTs that keep a rate on a typed item; for the others the rate is
  // cleared below.
  const bool carrega = cst == 1 || cst == 2 || cst == 3 || cst == 10 || cst == 11;
  const auto icms = calc::CalculaIcmsDigitado(cst, Moeda(cdsItens, "VALORBCICMS"), Moeda(cdsItens, "ALIQUOTAICMS"),
                                              Moeda(cdsItens, "PERCENTUALREDBC"), Moeda(cdsItens, "VALORTOTALLIQUIDO"));
  // Cleared only after the kernel has received the typed rate. PERCENTUALREDBC is left as typed.
  if (!carrega) PoeMoeda(cdsItens, "ALIQUOTAICMS", Currency());
  PoeMoeda(cdsItens, "VALORBCICMS", icms.VALORBCICMS);
  PoeMoeda(cdsItens, "VALORICMS", icms.VALORICMS);
}

// Runs one calculation twice, for PIS and for COFINS, with the field names taken from a small
// table. Base, rate and value are all written back, so what was typed in base and rate gives way
// to what the kernel answers.
void TForm_Cadastro_NotasEntrada::CalculaPisCofinsItem() {
  if (!EmEdicao(cdsItens)) return;
  auto* dao = qv::core::TDAOConexao::Instancia();
  // The company's own rate for the tax. With no connection object, or with text that is not a
  // number, it is zero rather than an error.
  auto taxa = [dao](const char* campo) {
    return dao ? Currency::Parse(qv::text::Apara(dao->CampoEmpresa(campo))).value_or(Currency()) : Currency();
  };
  // One row per tax: the item's CST, base, rate and value fields, and the company field that holds
  // its rate.
  struct Tributo {
    const char *cst, *base, *aliquota, *valor, *empresa;
  };
  for (const auto& t :
       {Tributo{"CODCSTPIS", "VALORBCPIS", "ALIQUOTAPIS", "VALORPIS", "TRIBUTACAOPIS"},
        Tributo{"CODCSTCOFINS", "VALORBCCOFINS", "ALIQUOTACOFINS", "VALORCOFINS", "TRIBUTACAOCOFINS"}}) {
    const auto r =
        calc::CalculaPisCofins(static_cast<int>(Int(cdsItens, t.cst)), Moeda(cdsItens, t.base),
                               Moeda(cdsItens, t.aliquota), Moeda(cdsItens, "VALORTOTALLIQUIDO"), taxa(t.empresa));
    PoeMoeda(cdsItens, t.base, r.base);
    PoeMoeda(cdsItens, t.aliquota, r.aliquota);
    PoeMoeda(cdsItens, t.valor, r.valor);
  }
}

// Converts the invoiced quantity to the stock quantity through the item's factor, for the item and
// for each of its lots. CalculaCustoMarkup divides the cost by this result, so it has to run
// first.
void TForm_Cadastro_NotasEntrada::CalculaQuantidadeEntrada() {
  if (!EmEdicao(cdsItens)) return;
  // Only a negative factor is replaced by 1. A zero stays in the field, and ValidaItem refuses it
  // later.
  if (Moeda(cdsItens, "FATOR") < 0) PoeMoeda(cdsItens, "FATOR", Currency::FromInt(1));
  const std::string m = Txt(cdsItens, "FATORMULTDIV");
  // Without one of the two letters there is no conversion, and QUANTIDADEENTRADA keeps its value
  // in the item and in the lots.
  if (m != "M" && m != "D") return;
  const Currency fator = Moeda(cdsItens, "FATOR");
  Poe(cdsItens, "QUANTIDADEENTRADA",
      Variant(calc::QuantidadeEntrada(Moeda(cdsItens, "QUANTIDADE"), m[0], fator).ToDouble()));
  // The filter limits the loop to the lots of the current item and stays on afterwards. The loop
  // changes only QUANTIDADEENTRADA, not the CONTROLE field the filter tests, so no row drops out
  // while it runs.
  FiltraRastreabilidadeItem();
  for (cdsItemRastreabilidade.First(); !cdsItemRastreabilidade.Eof(); cdsItemRastreabilidade.Next()) {
    cdsItemRastreabilidade.Edit();
    Poe(cdsItemRastreabilidade, "QUANTIDADEENTRADA",
        Variant(calc::QuantidadeEntrada(Moeda(cdsItemRastreabilidade, "QUANTIDADE"), m[0], fator).ToDouble()));
    cdsItemRastreabilidade.Post();
  }
}

// Abandons the invoice and returns to the list. The innermost editor is closed first, lot, then
// item, then the whole invoice, because the two cancels work on rows that LimpaDataSet removes.
void TForm_Cadastro_NotasEntrada::CancelaEdicaoNota() {
  if (editorLote_) CancelaRastreabilidade();
  if (PainelItemAberto()) CancelaItemNota();
  AtualizaBotoesContaPagar(true);
  AtualizaBotoesFormaPagamento(true);
  LimpaDataSet();
  vNota.reset();
  // Lowered before MostraBarras, which picks the ribbon groups by Alterando.
  Alterando = false;
  Incluindo = false;
  vCaminhoxmlimportado.clear();
  vNomeArquivoXML.clear();
  FCodigoNotaEntradaAbreEmEdicao = 0;
  FAbreEmEdicao = false;
  abas_->setCurrentWidget(tsPesquisa_);
  btnFaixa_->setEnabled(false);
  MostraBarras();
  // An invoice that was started from the MDe window goes back to it once the edit is dropped.
  if (ImportadoViaMDe) AbreJanelaPorNome("TForm_Cadastro_MDe");
}

// Starts an empty typed invoice. Without the "Inserir" permission it ends before any data is
// touched. The lists are loaded before the defaults because the main stock location is looked up
// in one of them.
void TForm_Cadastro_NotasEntrada::EntradaManual() {
  ImportadoViaMDe = false;
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  CarregaListas();
  LimpaDataSet();
  vDadosFornecedor = {};
  vNota.reset();
  // Back to zero together with the header's totals below: a total equal to the last proposal
  // counts as not typed and keeps following the items.
  propostos_ = {};
  cdsDados.Append();
  for (int i = 0; i < cdsDados.FieldCount(); ++i) {
    auto& f = cdsDados.Fields(i);
    const std::string& n = f.FieldName();
    // The rfind with position 0 tests for a name that begins with TOTAL, so totals added to the
    // header dataset later are zeroed as well.
    if ((n.rfind("TOTAL", 0) == 0) || n == "VALORAPURACAO") f.SetValue(Variant(Currency()));
  }
  const Date hoje = Date::Hoje();
  // Model 55 is the NF-e, for which ModeloAlterado leaves the access key open for typing. VIAXML
  // "N" sends the item calculations down the typed route.
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Variant>>{
           {"CODEMPRESA", Variant(qv::core::SessaoAtiva().IDEmpresa())},
           {"AVULSA", Variant("N")},
           {"VIAXML", Variant("N")},
           {"MODELONOTA", Variant(55)},
           {"SERIENOTA", Variant(1)},
           {"SUBSERIENOTA", Variant(0)},
           {"SITUACAOFRETE", Variant(0)},
           {"ALTERAESTOQUE", Variant("S")},
           {"DATAEMISSAO", Variant(hoje)},
           {"DATAENTRADA", Variant(hoje)},
           {"GRAVOUDIVERGENCIA", Variant("N")}})
    Poe(cdsDados, campo, valor);
  // With no location marked as principal the header's location stays empty, and each item that
  // moves stock must then name its own to pass ValidaItem.
  if (cdsLocalEstoque.Locate("PRINCIPAL", {Variant("S")}))
    Poe(cdsDados, "LOCALESTOQUE", cdsLocalEstoque.FieldByName("CODIGO").Value());
  if (auto* r = findChild<QRadioButton*>(QStringLiteral("rbCIF"))) r->setChecked(true);
  // Both flags are raised before AbreDados, since the ribbon it refreshes depends on Alterando.
  Incluindo = true;
  Alterando = true;
  FAbreEmEdicao = false;
  FCodigoNotaEntradaAbreEmEdicao = 0;
  AbreDados(kAbaNota);
  btnSalvar_->setEnabled(true);
  btnSalvar_->setToolTip(QStringLiteral("Salvar"));
  // A typed invoice has no supplier product codes to show. The column is looked up by field and
  // may be absent from the grid.
  if (const int c = modeloItens_->ColunaDoCampo("CODPRODFORNECEDOR"); c >= 0) gridItens_->setColumnHidden(c, true);
  btnFaixa_->setEnabled(true);
  // These three derive from the header, so they come after its defaults. The CFOP filter is
  // repeated because the run inside CarregaListas came before LimpaDataSet and could still have
  // seen the previous supplier's state.
  ModeloAlterado();
  AjusteApuracaoAlterado();
  FiltraCfopFornecedor();
}

// Narrows the CFOP lists of header and item to entry codes that fit where the supplier is: "3" for
// abroad (EX), "1" for the company's own state, "2" for another one. For a company in SP, a
// supplier in MG gives "2". While no state is known, every entry CFOP stays available.
void TForm_Cadastro_NotasEntrada::FiltraCfopFornecedor() {
  const std::string uf = qv::text::Maiusculas(Txt(cdsDados, "UFFORNECEDOR"));
  std::string destino;
  if (uf == "EX")
    destino = "3";
  else if (!uf.empty())
    destino = uf == UFEmpresa() ? "1" : "2";
  // The destination is captured by value because the datasets keep the filter after this method
  // has returned.
  auto filtro = [destino](const qv::data::Registro& r) {
    if (r["TIPO"].AsString() != "E") return false;
    return destino.empty() || r["IDDESTINO"].AsString() == destino;
  };
  for (auto* cds : {&cdsCfop, &cdsCfopItens}) {
    cds->SetFilter(filtro);
    cds->SetFiltered(true);
  }
  // The combos need reloading to show the narrowed list. They are tested for null so that the
  // filter can also run without them.
  if (lcbCfop_) lcbCfop_->RecarregaLista();
  if (lcbCfopItem_) lcbCfopItem_->RecarregaLista();
}

// Uses isHidden and not isVisible: the panel still counts as open while another tab covers it,
// when isVisible would already be false.
bool TForm_Cadastro_NotasEntrada::PainelItemAberto() const { return painelItem_ && !painelItem_->isHidden(); }

// Puts the supplier in the header, either picked in the look-up window or found by external code.
// False comes only from a look-up that ended without a choice; an unknown code ends in an
// AppError, so callers of that path must expect an exception.
bool TForm_Cadastro_NotasEntrada::PesquisaFornecedorNota(const std::string& valor, bool pPesquisa) {
  vDadosFornecedor = {};
  auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
  pessoa->SetFiltro("FORNECEDOR", qv::core::tcIgual, Variant("S"));
  if (pPesquisa) {
    pessoa = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
    if (!pessoa || pessoa->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return false;
  } else {
    pessoa->SetCarregaSubClasses(false);
    // Text that is not a number is searched as code 0.
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(Variant(valor).TryInt64().value_or(0)));
    if (!pessoa->Read() || pessoa->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
      // Focus and name are set before the throw, so the user is back at the code field with no
      // supplier name beside it when the message appears.
      edFornecedorCodigo_->setFocus();
      Edita(cdsDados);
      Poe(cdsDados, "NOMEFORNECEDOR", Variant(""));
      throw AppError("Atenção", "Fornecedor não encontrado");
    }
  }
  Edita(cdsDados);
  Poe(cdsDados, "CODFORNECEDOR", pessoa->GetCampo("CODIGO"));
  Poe(cdsDados, "CODIGOEXTERNO", pessoa->GetCampo("CODIGOEXTERNO"));
  Poe(cdsDados, "NOMEFORNECEDOR", pessoa->GetCampo("NOME"));
  Poe(cdsDados, "UFFORNECEDOR", Variant(CampoPessoa(*pessoa, "UF")));
  // The ledger account fields are copied only when the person class has them.
  for (const char* c : {"CODPLANOCONTAFOR", "CODIGOPLANOCONTAFOR", "NOMEPLANOCONTAFOR"})
    if (pessoa->CampoExiste(c)) Poe(cdsDados, c, pessoa->GetCampo(c));
  auto& d = vDadosFornecedor;
  // A filled CNPJ decides that the supplier is a company; otherwise CPF and the individual's state
  // registration are taken. DicaFornecedor makes the same choice by testing Cnpj.
  if (!CampoPessoa(*pessoa, "CNPJ").empty()) {
    d.Cnpj = CampoPessoa(*pessoa, "CNPJ");
    d.IE = CampoPessoa(*pessoa, "IEJURIDICA");
    d.Suframa = CampoPessoa(*pessoa, "SUFRAMA");
  } else {
    d.Cpf = CampoPessoa(*pessoa, "CPF");
    d.IE = CampoPessoa(*pessoa, "IEFISICA");
  }
  d.Fone = CampoPessoa(*pessoa, "TELEFONE1");
  d.CEP = CampoPessoa(*pessoa, "CEP");
  d.Logradouro = CampoPessoa(*pessoa, "LOGRADOURO");
  d.NumeroLogradouro = CampoPessoa(*pessoa, "NUMERO");
  d.Complemento = CampoPessoa(*pessoa, "COMPLEMENTOENDERECO");
  d.Bairro = CampoPessoa(*pessoa, "BAIRRO");
  d.CodigoMunicipio = CampoPessoa(*pessoa, "CODMUNICIPIO");
  d.Municipio = CampoPessoa(*pessoa, "MUNICIPIO");
  d.UF = CampoPessoa(*pessoa, "UF");
  d.CodigoPais = CampoPessoa(*pessoa, "CODPAIS");
  d.Pais = CampoPessoa(*pessoa, "NOMEPAIS");
  // The CFOP chosen for the former supplier may belong to another destination, so it is dropped
  // before the list is narrowed. The filter reads UFFORNECEDOR, which must already be in the
  // header.
  Poe(cdsDados, "CODCFOP", Variant::Null());
  FiltraCfopFornecedor();
  if (edFornecedorCodigo_) edFornecedorCodigo_->setToolTip(DicaFornecedor());
  lcbCfop_->setFocus();
  return true;
}

// Splits the 44-digit access key into the reference fields and keeps a single reference row,
// overwritten by a later key. Pass the whole key: substr throws when the start lies beyond the end
// of the text.
void TForm_Cadastro_NotasEntrada::PreencheReferenciaNFe(const std::string& chave) {
  // The second test keeps a row that was appended but not yet posted from being followed by
  // another one.
  if (cdsreferencianfe.IsEmpty() && !EmEdicao(cdsreferencianfe))
    cdsreferencianfe.Append();
  else
    Edita(cdsreferencianfe);
  // Positions count from 0: model at 20, series at 22, number at 25. A key with 55, 001 and
  // 000001234 there gives model 55, series 1 and number 1234, as the conversion to a number drops
  // the leading zeros.
  auto numero = [&](std::size_t de, std::size_t n) { return Variant(chave.substr(de, n)).TryInt64().value_or(0); };
  Poe(cdsreferencianfe, "CHAVENFE", Variant(chave));
  Poe(cdsreferencianfe, "NUMERONFE", Variant(numero(25, 9)));
  Poe(cdsreferencianfe, "MODELONFE", Variant(numero(20, 2)));
  Poe(cdsreferencianfe, "SERIENFE", Variant(numero(22, 3)));
  Poe(cdsreferencianfe, "SUBSERIENFE", Variant(0));
  cdsreferencianfe.Post();
}

// The company's tax regime, 1 when there is no connection or the field is not a number. ValidaItem
// asks for PIS and COFINS codes under 2 and accepts a CSOSN in place of the CST under 3.
int TForm_Cadastro_NotasEntrada::TipoImposto() const {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? qv::text::Estreito<int>(Variant(dao->CampoEmpresa("TIPOIMPOSTO")).TryInt64().value_or(1), "TIPOIMPOSTO") : 1;
}

// Trimmed and in capitals, the form in which FiltraCfopFornecedor compares it with the supplier's
// state. Without a connection it is empty and equals no state.
std::string TForm_Cadastro_NotasEntrada::UFEmpresa() const {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("UF"))) : std::string();
}

// Checks the current item and collects the reasons in one text, shown at the end if asked for. The
// basic data stops at its first problem, while the tax checks each add their own line, so one
// message can name several faults.
bool TForm_Cadastro_NotasEntrada::ValidaItem(bool pMostraMensagem) {
  FiltraRastreabilidadeItem();
  const std::string n = std::to_string(Int(cdsItens, "CONTROLEITEM"));
  bool ok = true;
  std::string texto;
  auto motivo = [&](const std::string& m) {
    texto += (texto.empty() ? "" : "\n") + ("Item " + n + m);
    ok = false;
  };
  // Without a product the quantity, unit and lot checks are skipped, but the tax checks further
  // down still run.
  if (Int(cdsItens, "CODPRODUTO") == 0) {
    motivo(": É necessário informar um produto para continuar!");
  } else {
    Currency lotes;
    // Lots are optional: an item with none passes. Once there is one, the sum must match exactly,
    // so lots of 4 and 6 fit a quantity of 10, and 4 and 5 do not.
    const bool temLotes = !cdsItemRastreabilidade.IsEmpty();
    for (cdsItemRastreabilidade.First(); !cdsItemRastreabilidade.Eof(); cdsItemRastreabilidade.Next())
      lotes += Moeda(cdsItemRastreabilidade, "QUANTIDADE");
    // A location is required only of an item that moves stock. In this chain a null factor is
    // accepted, and only a factor present with the value zero is refused.
    if (Int(cdsItens, "LOCALESTOQUE") == 0 && Txt(cdsItens, "ALTERAESTOQUE") == "S")
      motivo(": É necessário informar um local de estoque para continuar!");
    else if (Moeda(cdsItens, "QUANTIDADE") == 0)
      motivo(": Quantidade inválida!");
    else if (Moeda(cdsItens, "VALORUNITARIO") == 0)
      motivo(": Valor Unitário inválido!");
    else if (Int(cdsItens, "CODUNIDADE") == 0)
      motivo(": Unidade de Medida inválido!");
    else if (!cdsItens.FieldByName("FATOR").IsNull() && Moeda(cdsItens, "FATOR") == 0)
      motivo(": É necessário informar um fator maior que zero!");
    else if (temLotes && !(lotes == Moeda(cdsItens, "QUANTIDADE")))
      motivo(": Quantidade lançada no lote diferente da quantidade lançada no produto. ");
  }
  auto* dao = qv::core::TDAOConexao::Instancia();
  const int regime = TipoImposto();
  if (regime == 2 && (Int(cdsItens, "CODCSTPIS") == 0 || Int(cdsItens, "CODCSTCOFINS") == 0))
    motivo(": Favor lançar cst de pis e cofins. ");
  if (regime == 3) {
    // Under this regime either code is enough; the others require both the origin and the CST.
    if (Int(cdsItens, "CODCST") == 0 && Int(cdsItens, "CODCSOSN") == 0) motivo(": CST ou CSOSN não informado");
  } else {
    if (Moeda(cdsItens, "VALORIPI") > 0 && Int(cdsItens, "CODCSTIPI") == 0) motivo(": CST de IPI não informado. ");
    if (Int(cdsItens, "CODCSTORIGEM") == 0) motivo(": CST ORIGEM não informado ");
    if (Int(cdsItens, "CODCST") == 0) motivo(": CST não informado ");
  }
  const auto cfop = Int(cdsItens, "CODCFOP");
  const auto cst = Int(cdsItens, "CODCST");
  const auto csosn = Int(cdsItens, "CODCSOSN");
  // One rule in two code tables: regime 3 compares the item's CSOSN, the other regimes its CST.
  // Both arguments are register codes, as are the CFOP values tested below.
  auto incompativel = [&](std::int64_t codigoCsosn, std::int64_t codigoCst) {
    if (regime == 3 && csosn == codigoCsosn)
      motivo(": CSOSN incompatível com o Cfop informado ");
    else if (regime != 3 && cst == codigoCst)
      motivo(": CST incompatível com o Cfop informado ");
  };
  if (cfop == 1 || cfop == 110 || cfop == 215) {
    const bool industria = dao && qv::text::Apara(dao->CampoEmpresa("TIPOEMPRESA")) == "1";
    if (regime != 3 && !industria && !CFOPIndustrializacao) {
      // A yes is remembered in CFOPIndustrializacao, so later items are not asked about; after a
      // no the question returns with the next check. It is put to the user even when
      // pMostraMensagem is false.
      CFOPIndustrializacao =
          API::Mensagem("Item " + n +
                            ": CFOP de compra para industrialização incompatível com o tipo de empresa Comercio "
                            "\nDeseja realmente mantê-lo?",
                        TmConfirma);
      if (!CFOPIndustrializacao)
        motivo(": CFOP de compra para industrialização incompatível com o tipo de empresa Comercio ");
    }
    incompativel(9, 9);
  } else if (cfop == 2 || cfop == 111 || cfop == 216) {
    incompativel(9, 9);
  } else if (cfop == 46 || cfop == 47 || cfop == 155 || cfop == 156) {
    incompativel(2, 1);
  }
  if (const std::string ibscbs = ValidaIbsCbsItem(); !ibscbs.empty()) motivo(": " + ibscbs);
  // Takes off the filter set at the start, so the lots of all items are visible again to whatever
  // runs next.
  cdsItemRastreabilidade.SetFiltered(false);
  if (!ok && pMostraMensagem) API::Mensagem(texto, TmErro);
  return ok;
}

// Finds the page by its tab text, so the constant passed in must match the caption. With no match
// the current page stays.
void TForm_Cadastro_NotasEntrada::AbreDados(const char* aba) {
  abas_->setCurrentWidget(tsDados_);
  for (int i = 0; i < paginas_->count(); ++i)
    if (paginas_->tabText(i) == QString::fromUtf8(aba)) paginas_->setCurrentIndex(i);
  MostraBarras();
}

// Works out the item's unit cost and markup. It serves a row under edit and one that is just
// listed: the first is left open, the second is opened and posted here.
void TForm_Cadastro_NotasEntrada::CalculaCustoMarkup() {
  if (!cdsItens.Active() || (cdsItens.IsEmpty() && !EmEdicao(cdsItens))) return;
  const bool editando = EmEdicao(cdsItens);
  // No cost is calculated until the entry quantity is above zero, as it is the divisor.
  const auto custo = Moeda(cdsItens, "QUANTIDADEENTRADA") > 0
                         ? calc::CustoItem(Moeda(cdsItens, "VALORTOTALLIQUIDO"), Moeda(cdsItens, "VALORFRETE"),
                                           Moeda(cdsItens, "VALORSEGURO"), Moeda(cdsItens, "VALORIPI"),
                                           Moeda(cdsItens, "VALOROUTRASDESPESAS"), Moeda(cdsItens, "VALORICMSST"),
                                           Moeda(cdsItens, "QUANTIDADEENTRADA"))
                         : std::nullopt;
  // Null means there was no cost or sale price to compare; zero means there was, but the kernel
  // gave no result.
  std::optional<Currency> markup;
  if (custo && *custo > 0 && Moeda(cdsItens, "VALORVENDAATUAL") > 0)
    markup = calc::MarkupCalculado(Moeda(cdsItens, "VALORVENDAATUAL"), *custo).value_or(Currency());
  if (!editando) cdsItens.Edit();
  // Null is written too, so a cost from earlier figures does not remain once it can no longer be
  // calculated.
  Poe(cdsItens, "CUSTOITEM", custo ? Variant(*custo) : Variant::Null());
  Poe(cdsItens, "MARKUPCALCULADO", markup ? Variant(*markup) : Variant::Null());
  if (!editando) cdsItens.Post();
}

void TForm_Cadastro_NotasEntrada::CalculaValorTotalItem() {
  // An imported item keeps the totals of the supplier's file, so only a typed one is multiplied
  // out here.
  if (!EmEdicao(cdsItens) || Txt(cdsDados, "VIAXML") == "S") return;
  const Currency q = Moeda(cdsItens, "QUANTIDADE"), u = Moeda(cdsItens, "VALORUNITARIO");
  const auto v = calc::CalculaValoresItem(q, u, Moeda(cdsItens, "VALORDESCONTO"), false);
  PoeMoeda(cdsItens, "VALORTOTAL", v.VALORTOTAL);
  PoeMoeda(cdsItens, "VALORTOTALLIQUIDO", v.VALORTOTALLIQUIDO);
}

void TForm_Cadastro_NotasEntrada::AbreJanelaPorNome(const char* classe) {
  // Windows of other modules open by name; one not in this build says so instead of failing.
  if (!qv::core::gui::TRegistroJanelas::Registrada(classe)) {
    API::Mensagem(qv::core::gui::TRegistroJanelas::kIndisponivel, TmAviso);
    return;
  }
  QWidget* w = nullptr;
  API::CriaForm(w, classe);
}

// An adjustment value has meaning only with an adjustment code: without one the field is locked
// and zeroed. The zero is written only when the header is already in editing, so showing an
// invoice does not change it.
void TForm_Cadastro_NotasEntrada::AjusteApuracaoAlterado() {
  const bool tem = Int(cdsDados, "CODIGOAJAPURACAO") > 0;
  edValorApuracao_->setEnabled(tem);
  if (!tem && EmEdicao(cdsDados)) PoeMoeda(cdsDados, "VALORAPURACAO", Currency());
}

// Switches the payables between the list (true) and the editor (false). The grid is disabled
// during editing so that a click cannot move to another row under the open editor.
void TForm_Cadastro_NotasEntrada::AtualizaBotoesContaPagar(bool navegando) {
  if (navegando) gridContas_->resizeColumnsToContents();
  painelConta_->setVisible(!navegando);
  botoesConta_->setVisible(navegando);
  botoesContaEdicao_->setVisible(!navegando);
  gridContas_->setEnabled(navegando);
}

void TForm_Cadastro_NotasEntrada::AtualizaBotoesFormaPagamento(bool navegando) {
  painelForma_->setVisible(!navegando);
  botoesForma_->setVisible(navegando);
  botoesFormaEdicao_->setVisible(!navegando);
  gridFormas_->setEnabled(navegando);
}

// The flag has the opposite sense of the two methods above: true means the lot editor is open.
// Meanwhile the item's own save and cancel buttons are hidden, so the lot has to be finished
// first.
void TForm_Cadastro_NotasEntrada::AtualizaBotoesRastreabilidade(bool aberto) {
  editorLote_ = aberto;
  painelLote_->setVisible(aberto);
  botoesLoteEdicao_->setVisible(aberto);
  botoesLote_->setVisible(!aberto);
  gridLotes_->setEnabled(!aberto);
  gridItens_->setVisible(!aberto);
  botoesItemEdicao_->setVisible(!aberto && PainelItemAberto());
}

// Drops the item under edit. An open lot goes first, and the lot filter is removed last so that
// the other items' lots are visible again.
void TForm_Cadastro_NotasEntrada::CancelaItemNota() {
  if (editorLote_) CancelaRastreabilidade();
  FechaPainelItem();
  if (EmEdicao(cdsItens)) cdsItens.Cancel();
  cdsItemRastreabilidade.SetFiltered(false);
}

// Also lowers editorLote_, which the cancels of item and invoice consult.
void TForm_Cadastro_NotasEntrada::CancelaRastreabilidade() {
  AtualizaBotoesRastreabilidade(false);
  if (EmEdicao(cdsItemRastreabilidade)) cdsItemRastreabilidade.Cancel();
}

// Loads the look-up lists that are still empty and reapplies their filters, so it can be called
// for each invoice without reading everything again.
void TForm_Cadastro_NotasEntrada::CarregaListas() {
  using qv::app::TDMAuxiliares;
  // Loaded once; the unfiltered copy says so whatever the supplier's state hides.
  if (cdsCfopTodos.IsEmpty()) {
    // The full list is copied twice before the supplier filter at the end of this method first
    // narrows it: once for the items' combo and once to remain complete.
    qv::reports::TConsulta().ListaCfop(cdsCfop);
    cdsCfopItens.EmptyDataSet();
    cdsCfopItens.CopyFrom(cdsCfop);
    // The supplier's state narrows the lists to choose from; a CFOP an item already has still reads
    // as its code, whichever state it belongs to.
    cdsCfopTodos.CopyFrom(cdsCfop);
  }
  struct Auxiliar {
    DataSet* cds;
    const char* tabela;
  };
  for (const auto& [cds, tabela] :
       {Auxiliar{&cdsUnidade, "UNIDADE"}, Auxiliar{&cdsCstOrigem, "CSTORIGEM"}, Auxiliar{&cdsCst, "CST"},
        Auxiliar{&cdsCsosn, "CSOSN"}, Auxiliar{&cdsCstIpi, "CSTIPI"}, Auxiliar{&cdsCstPis, "CSTPIS"},
        Auxiliar{&cdsCstCofins, "CSTCOFINS"}, Auxiliar{&cdsAjusteApuracao, "AJUSTEAPURACAO"}})
    if (cds->IsEmpty()) TDMAuxiliares::CriaClientDataSet(*cds, tabela);
  if (cdsAjusteApuracaoItem.IsEmpty()) {
    TDMAuxiliares::CriaClientDataSet(cdsAjusteApuracaoItem, "AJUSTEAPURACAODIFERENCIAL");
    // Second source for the same list, tried only when the first one brought no rows.
    if (cdsAjusteApuracaoItem.IsEmpty())
      qv::core::forms::TForm_heranca_cadastro_Ribbon::ComboGrid("TAjusteApuracaoDiferencial", cdsAjusteApuracaoItem,
                                                                Variant::Null(), "");
  }
  // Keeps the codes meant for entries and those with no direction given.
  cdsCstIpi.SetFilter([](const qv::data::Registro& r) {
    const auto v = r["SAIDAENTRADA"];
    return v.IsEmptyOrNull() || v.AsString() == "E";
  });
  // The filter is switched on only if the loaded table has the column it reads. The PIS and COFINS
  // lists below follow the same rule with their own column name.
  cdsCstIpi.SetFiltered(cdsCstIpi.FindField("SAIDAENTRADA") != nullptr);
  for (auto* cds : {&cdsCstPis, &cdsCstCofins}) {
    cds->SetFilter([](const qv::data::Registro& r) {
      const auto v = r["ENTRADASAIDA"];
      return v.IsEmptyOrNull() || v.AsString() == "E";
    });
    cds->SetFiltered(cds->FindField("ENTRADASAIDA") != nullptr);
  }
  if (cdsCentroCusto.IsEmpty()) CarregaCentrosCusto();
  CarregaLocais();
  FiltraCfopFornecedor();
}

// Only the active cost centres of the company logged in.
void TForm_Cadastro_NotasEntrada::CarregaCentrosCusto() {
  qv::core::forms::TForm_heranca_cadastro_Ribbon::ComboGrid("TCentroCusto", cdsCentroCusto, {"CODEMPRESA", "ATIVO"},
                                                            {Variant(qv::core::SessaoAtiva().IDEmpresa()), Variant("S")});
}

void TForm_Cadastro_NotasEntrada::CarregaLocais() {
  // A filled list is kept as it is, so a newly registered location appears only after the dataset
  // has been emptied.
  if (!cdsLocalEstoque.IsEmpty()) return;
  qv::core::forms::TForm_heranca_cadastro_Ribbon::ComboGrid("TLocalEstoque", cdsLocalEstoque,
                                                            Variant(qv::core::SessaoAtiva().IDEmpresa()), "CODEMPRESA");
  if (lcbLocal_) lcbLocal_->RecarregaLista();
}

// Builds the supplier's tooltip from vDadosFornecedor, not from the header, so that structure must
// be filled beforehand. Fields without data still get their line.
QString TForm_Cadastro_NotasEntrada::DicaFornecedor() const {
  if (Int(cdsDados, "CODFORNECEDOR") < 1) return {};
  const auto& d = vDadosFornecedor;
  std::string s = " Dados do Destinatário:";
  auto linha = [&s](const char* rotulo, const std::string& v) { s += std::string("\r\n") + rotulo + v; };
  if (!d.Cnpj.empty())
    linha(" - CNPJ: ", d.Cnpj);
  else
    linha(" - CPF: ", d.Cpf);
  linha(" - IE: ", d.IE);
  linha(" - Suframa: ", d.Suframa);
  linha(" - Fone: ", d.Fone);
  linha(" - CEP: ", d.CEP);
  linha(" - Logradouro: ", d.Logradouro);
  linha(" - Complemento: ", d.Complemento);
  linha(" - Número: ", d.NumeroLogradouro);
  linha(" - Bairro: ", d.Bairro);
  linha(" - Código Município: ", d.CodigoMunicipio);
  linha(" - Município: ", d.Municipio);
  linha(" - UF: ", d.UF);
  linha(" - Código País: ", d.CodigoPais);
  linha(" - País: ", d.Pais);
  return QStr(s);
}

// Changes only the display and IncluindoItem. The item row is neither posted nor cancelled here;
// that is left to the caller, as CancelaItemNota does.
void TForm_Cadastro_NotasEntrada::FechaPainelItem() {
  painelItem_->hide();
  botoesItemEdicao_->hide();
  botoesItem_->show();
  gridItens_->setEnabled(true);
  IncluindoItem = false;
}

// Shows only the lots whose CONTROLE equals the current item's number. An item without a number
// leaves the filter as it was. The number is captured by value, so the filter must be set again
// when the current item changes.
void TForm_Cadastro_NotasEntrada::FiltraRastreabilidadeItem() {
  const std::int64_t n = Int(cdsItens, "CONTROLEITEM");
  if (n <= 0) return;
  cdsItemRastreabilidade.SetFilter(
      [n](const qv::data::Registro& r) { return r["CONTROLE"].TryInt64().value_or(0) == n; });
  cdsItemRastreabilidade.SetFiltered(true);
}

void TForm_Cadastro_NotasEntrada::LimpaDataSet() {
  // The undone links belong to the save of one invoice and must not reach the next one.
  vinculosDesfeitos_.clear();
  for (auto* cds :
       {&cdsDados, &cdsItens, &cdsContasPagar, &cdsItemRastreabilidade, &cdsreferencianfe, &cdsFormaPagamento}) {
    // A pending edit is cancelled before the rows go, and the filter is switched off so that a
    // leftover lot filter does not hide rows of the next invoice.
    if (EmEdicao(*cds)) cds->Cancel();
    cds->SetFiltered(false);
    cds->EmptyDataSet();
  }
}

// Only model 55 has an access key to type, and an imported invoice keeps the one from its file.
// For another model the field is locked and a key already entered is cleared.
void TForm_Cadastro_NotasEntrada::ModeloAlterado() {
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && !EmEdicao(cdsDados))) return;
  if (Int(cdsDados, "MODELONOTA") == 55) {
    edChave_->setReadOnly(Txt(cdsDados, "VIAXML") == "S");
  } else {
    edChave_->setReadOnly(true);
    if (EmEdicao(cdsDados)) Poe(cdsDados, "CHAVEACESSO", Variant(""));
  }
  Edita(cdsDados);
}

// Chooses the ribbon groups by Alterando: navigation and options for the list, editing for an open
// invoice. The link group is hidden on each call, so code that wants it shown must do so
// afterwards.
void TForm_Cadastro_NotasEntrada::MostraBarras() {
  barraNavegacao_->setVisible(!Alterando);
  barraEdicao_->setVisible(Alterando);
  barraVinculo_->setVisible(false);
  barraOpcoes_->setVisible(!Alterando);
  // The filter button has no use while its panel is in view. isVisible is false when the page
  // around the panel is hidden, so the tab should be switched before this call, as
  // CancelaEdicaoNota and AbreDados do.
  barraFiltro_->setVisible(!Alterando && !(pnFiltro_ && pnFiltro_->isVisible()));
}

}  // namespace qv::compras
