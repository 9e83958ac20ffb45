#pragma once
// What the card and wallet receivables windows share: the marks ("S"/"N" in MARCADO) of their
// search grid, its two totals and the receipt page shown alone on the data tab.

#include "platform/data/Currency.h"

class QString;
class QWidget;

namespace qv::data {
class DataSet;
}

namespace qv::core::forms {
class TForm_heranca_cadastro_Ribbon;
}

namespace qv::finance {

struct TotaisRecebiveis {
  qv::data::Currency aberto;   // VALOR of the rows with STATUS "A"
  qv::data::Currency marcado;  // VALOR of the marked rows
};

// Over every listed row; the cursor stays where it was.
TotaisRecebiveis SomaRecebiveis(qv::data::DataSet& cds);
// Sets the current row's mark.
void PoeMarca(qv::data::DataSet& cds, bool marcado);
// Unmarks every row under the wait screen "Limpando registros selecionados."; the cursor stays.
void DesmarcaRecebiveis(qv::data::DataSet& cds);
// "Total à Receber     R$ 1.234,56" and "Total Selecionado R$ 1.234,56".
QString TextoTotalAReceber(qv::data::Currency v);
QString TextoTotalSelecionado(qv::data::Currency v);
// "R$ 1.234,56".
QString Reais(qv::data::Currency v);

// Shows `pagina` as the data tab's only page, or puts the record page back.
void MostraPaginaRecebimento(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, QWidget* pagina,
                             const QString& titulo);
void EscondePaginaRecebimento(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, QWidget* pagina);

}  // namespace qv::finance
