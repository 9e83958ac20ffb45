#include "finance/janelas/Recebiveis.h"

#include <QString>
#include <QTabWidget>
#include <QToolButton>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "platform/data/DataSet.h"

namespace qv::finance {

using qv::data::Currency;

TotaisRecebiveis SomaRecebiveis(qv::data::DataSet& cds) {
  TotaisRecebiveis t;
  if (!cds.Active() || cds.IsEmpty()) return t;
  const int atual = cds.RecNo();
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const Currency v = cds.FieldByName("VALOR").AsCurrency();
    if (cds.FieldByName("STATUS").AsString() == "A") t.aberto += v;
    if (cds.FieldByName("MARCADO").AsString() == "S") t.marcado += v;
  }
  cds.SetRecNo(atual);
  return t;
}

void PoeMarca(qv::data::DataSet& cds, bool marcado) {
  cds.Edit();
  cds.FieldByName("MARCADO").SetValue(qv::core::Variant(marcado ? "S" : "N"));
  cds.Post();
}

void DesmarcaRecebiveis(qv::data::DataSet& cds) {
  if (!cds.Active() || cds.IsEmpty()) return;
  const qv::core::gui::EsperaAberta espera("Limpando registros selecionados.");
  const int atual = cds.RecNo();
  for (cds.First(); !cds.Eof(); cds.Next())
    if (cds.FieldByName("MARCADO").AsString() == "S") PoeMarca(cds, false);
  cds.SetRecNo(atual);
}

QString Reais(Currency v) { return QStringLiteral("R$ ") + QString::fromStdString(v.Formata(2)); }
QString TextoTotalAReceber(Currency v) { return QStringLiteral("Total à Receber     ") + Reais(v); }
QString TextoTotalSelecionado(Currency v) { return QStringLiteral("Total Selecionado ") + Reais(v); }

void MostraPaginaRecebimento(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, QWidget* pagina,
                             const QString& titulo) {
  auto* paginas = janela.PaginasDados();
  if (paginas->indexOf(pagina) < 0) paginas->addTab(pagina, titulo);
  paginas->setCurrentWidget(pagina);
  paginas->setTabVisible(paginas->indexOf(janela.PaginaDados()), false);
  janela.PageControl()->setCurrentWidget(janela.AbaDados());
  if (auto* salvar = janela.findChild<QToolButton*>(QStringLiteral("btnSalvar"))) salvar->setEnabled(true);
}

void EscondePaginaRecebimento(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, QWidget* pagina) {
  auto* paginas = janela.PaginasDados();
  if (const int i = paginas->indexOf(pagina); i >= 0) paginas->removeTab(i);
  paginas->setTabVisible(paginas->indexOf(janela.PaginaDados()), true);
}

}  // namespace qv::finance
