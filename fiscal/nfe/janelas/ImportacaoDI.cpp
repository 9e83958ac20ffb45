// "Importar DI" of the NF-e window: an import declaration file read safely, its goods valued and
// linked in the DI product dialog, then one entry item per good with its declaration and addition.
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"

#include <QFileDialog>
#include <QPushButton>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/QtConversao.h"
#include "core/net/CotacaoMoeda.h"
#include "fiscal/nfe/janelas/Form_Input_ProdutoDI_NFe.h"
#include "fiscal/nfe/registro/ArquivoDI.h"
#include "platform/data/Currency.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;

namespace detail_importacaodi {

// The holder is a function-local static, so it is built on first use and shared by all windows of
// the class. It starts empty, and an empty function means the ordinary file dialog is shown.
std::function<std::string()>& EscolheArquivo() {
  static std::function<std::string()> f;
  return f;
}
// When set, this function receives the dialog already filled from the file, and its true result
// counts as the user's acceptance.
std::function<bool(TForm_Input_ProdutoDI_NFe&)>& ExibeDialogo() {
  static std::function<bool(TForm_Input_ProdutoDI_NFe&)> f;
  return f;
}

// The wait screen and the grid's display, released however the import ends.
struct Espera {
  // Not owned, and may be null: both ends test it before touching the grid.
  QWidget* grade;
  explicit Espera(QWidget* g) : grade(g) {
    API::TelaEspera(true, "Carregando produtos");
    if (grade) grade->setUpdatesEnabled(false);
  }
  // Undoes the constructor's steps in reverse order, also when an exception leaves the import
  // halfway; without it the grid would stay frozen behind the wait screen.
  ~Espera() {
    if (grade) grade->setUpdatesEnabled(true);
    API::TelaEspera(false);
  }
};

}  // namespace detail_importacaodi

namespace did = detail_importacaodi;

void TForm_Cadastro_NFe::SetEscolheArquivoDI(std::function<std::string()> f) { did::EscolheArquivo() = std::move(f); }
void TForm_Cadastro_NFe::SetExibeDialogoDI(std::function<bool(TForm_Input_ProdutoDI_NFe&)> f) {
  did::ExibeDialogo() = std::move(f);
}

// The button shows only while TIPOOPERACAO is 0 and the recipient's state is EX, in upper or lower
// case.
void TForm_Cadastro_NFe::AtualizaImportarDI() {
  if (btnImportarDi_)
    btnImportarDi_->setVisible(InteiroCampo(cdsDados, "TIPOOPERACAO") == 0 && qv::text::Maiusculas(ufDestinatario_) == "EX");
}

void TForm_Cadastro_NFe::btnImportarDiClick() {
  const std::string arquivo = did::EscolheArquivo()
                                  ? did::EscolheArquivo()()
                                  : qv::core::gui::StdStr(QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo DI")));
  // A cancelled file dialog gives an empty path and ends here without a message; a file that
  // cannot be read raises an error instead.
  if (arquivo.empty()) return;
  const auto texto = qv::text::LeArquivo(arquivo);
  if (!texto) throw qv::core::AppError("Não foi possível abrir o arquivo " + arquivo);
  ImportaDI(*texto);
}

// Takes the declaration's text, not a path. On a false return, no field of the note has been
// written and no item added.
bool TForm_Cadastro_NFe::ImportaDI(const std::string& xml) {
  const ArquivoDI di = LeArquivoDI(xml);
  TForm_Input_ProdutoDI_NFe dialogo(this);
  // The copy takes the dollar rate fetched below, while `di` keeps what the file said and later
  // supplies volumes, gross weight and tax rates.
  ArquivoDI valores = di;
  // Asked only when the file's rate is zero; if the user declines, the dialog still opens, with
  // the rate at zero.
  if (valores.dolar == 0 &&
      API::Mensagem("Valor do Dollar não encontrado no arquivo.\nDeseja capturar Dollar do dia atual ?", qv::core::TmConfirma))
    valores.dolar = qv::core::TControleCotacaoMoeda().getDollar();
  dialogo.PreencheDoArquivo(valores, TextoCampo(cdsDados, "CODDESTINATARIO"));
  const bool confirmado = did::ExibeDialogo() ? did::ExibeDialogo()(dialogo) : dialogo.exec() == QDialog::Accepted;
  if (!confirmado) return false;
  auto& itens = dialogo.cdsItens;
  PostaEdicao(itens);
  // All goods are checked before the first write, so one unlinked good stops the whole import:
  // with three goods and only the third unlinked, no item is added.
  for (itens.First(); !itens.Eof(); itens.Next())
    if (TextoCampo(itens, "codigoproduto").empty()) {
      API::Mensagem("Existem mercadorias sem produto vinculado.\nVincule ou cadastre os produtos antes de confirmar.",
                    qv::core::TmAviso);
      return false;
    }

  // Created after the last early return, so the wait screen does not cover the dialog or the
  // warning above; it lives until the function ends.
  did::Espera espera(gridItens_);
  const auto& d = dialogo.cdsDados;
  // A note already being inserted or edited keeps its state.
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  GravaCampo(cdsDados, "QUANTIDADEVOLUMESNF", Variant(di.quantidadeVolume));
  GravaCampo(cdsDados, "ESPECIEVOLUMENF", Variant(di.nomeEmbalagem));
  GravaCampo(cdsDados, "PESOBRUTOONF", Variant(Currency::FromDouble(di.pesoBruto)));
  GravaCampo(cdsDados, "PESOLIQUIDONF", d.FieldByName("PESO").Value());
  GravaCampo(cdsDados, "INFORMACAOCOMPLEMENTAR", Variant(di.informacaoComplementar));
  const bool simples = TipoImposto() == 3;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    btnIncluirItemClick();
    // A refused inclusion shows only in the dataset's state, so the loop must test it before
    // writing any field.
    if (cdsItens.State() != qv::data::DataSetState::dsInsert) break;
    if (!PesquisaProduto(InteiroCampo(itens, "codigoexterno"), false)) {
      cdsItens.Cancel();
      IncluindoItem = false;
      break;
    }
    // Runs after the product lookup, so the declaration's values replace whatever that lookup put
    // in the same fields.
    auto poe = [this](const char* campo, const Variant& v) { cdsItens.FieldByName(campo).SetValue(v); };
    poe("VALORUNITARIO", itens.FieldByName("valorunitarionota").Value());
    poe("QUANTIDADE", itens.FieldByName("quantidade").Value());
    poe("VALORFRETE", itens.FieldByName("frete").Value());
    poe("VALOROUTRASDESPESAS", itens.FieldByName("despesas").Value());
    poe("CODCFOP", Variant(241));
    poe("CODCSTORIGEM", Variant(2));
    poe("CODCST", Variant(8));
    poe("ALIQUOTAICMS", Variant(Currency()));
    poe("CODCSTCOFINS", Variant(32));
    poe("ALIQUOTACOFINS", Variant(Currency::FromDouble(di.aliquotaCofins)));
    poe("CODCSTPIS", Variant(32));
    poe("ALIQUOTAPIS", Variant(Currency::FromDouble(di.aliquotaPis)));
    poe("CODCSTIPI", Variant(1));
    poe("IPIPERCENTUAL", Variant("S"));
    poe("IPI", itens.FieldByName("ipi").Value());
    // The import tax in its own group (and so in the note's total), outside the unit value.
    poe("VALORBCIMPOSTOIMPORTACAO", itens.FieldByName("cifreal").Value());
    poe("VALORIMPOSTOIMPORTACAO", itens.FieldByName("valorii").Value());
    poe("VALORDESPESAADUANEIRA", Variant(Currency()));
    // Needs the price, quantity and IPI rate written above.
    CalculaValorIpi();
    CalculaTotalItem();
    // Set after the calculations above, so the item enters the ICMS validation with a zero base.
    poe("VALORBCICMS", Variant(Currency()));
    // Both bases must be in place before the PIS and COFINS calculation, which is skipped when
    // TipoImposto() is 3.
    poe("VALORBCCOFINS", itens.FieldByName("cifreal").Value());
    poe("VALORBCPIS", itens.FieldByName("cifreal").Value());
    if (!simples) CalculaValoresPisCofins();
    ValidaInformacoesIcms();
    // CODCFOP holds the list's key; the CFOP itself is copied from the row found, and stays as it
    // was if there is none.
    if (cdsComboCFOPItens.Locate("CODIGO", {Variant(241)}))
      poe("CFOP", cdsComboCFOPItens.FieldByName("CFOP").Value());
    // This key ties the declaration and addition rows to their item.
    const auto controle = cdsItens.FieldByName("CONTROLEITEM").Value();

    cdsItemImportacao.Append();
    auto& im = cdsItemImportacao;
    // Each item gets one declaration and one addition, so both are numbered 1 every time.
    im.FieldByName("CONTROLE").SetValue(Variant(1));
    im.FieldByName("CONTROLENFEITEM").SetValue(controle);
    for (const char* c : {"NUMERODOCUMENTO", "DATADOCUMENTO", "LOCALDESEMBARACO", "UFDESEMBARACO", "DATADESEMBARACO",
                          "TIPOTRANSPORTE", "CODIGOEXPORTADOR"})
      im.FieldByName(c).SetValue(d.FieldByName(c).Value());
    im.FieldByName("TIPOINTERMEDIO").SetValue(Variant(1));
    cdsItemImportacaoAdicao.Append();
    auto& ad = cdsItemImportacaoAdicao;
    ad.FieldByName("CONTROLE").SetValue(Variant(1));
    ad.FieldByName("CONTROLENFEITEM").SetValue(controle);
    // Each good under its own addition's number.
    const auto adicao = InteiroCampo(itens, "numeroAdicao");
    // A good with addition 3 is stored under 3; one with 0 takes the number typed in the dialog's
    // header.
    ad.FieldByName("NUMEROADICAO").SetValue(adicao > 0 ? Variant(adicao) : d.FieldByName("NUMEROADICAO").Value());
    ad.FieldByName("SEQUENCIA").SetValue(itens.FieldByName("numeroSequencialItem").Value());
    ad.FieldByName("CODIGOFABRICANTE").SetValue(d.FieldByName("CODIGOEXPORTADOR").Value());
    // Posted from the innermost row outwards: addition, declaration, then item.
    ad.Post();
    im.Post();
    cdsItens.Post();
    IncluindoItem = false;
  }
  // The note's totals are computed once, after the loop.
  CalculaTotais();
  return true;
}

}  // namespace qv::nfe
