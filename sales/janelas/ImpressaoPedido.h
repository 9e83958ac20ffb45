#pragma once
// The order printouts: five layouts over the print rows of one order (single copy landscape or
// portrait, the compact one, and the two-copy sheets), the choice between them by the buttons and
// the company's setting, and the print itself with its optional PDF copy.

#include <functional>
#include <string>
#include <vector>

#include "platform/report/Report.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

class TForm_Cadastro_Pedido;

enum class TLayoutPedido { pprImpressao, pprImpressao_Retrato, pprImpressaoA5, pprImpressaoDupla, pprImpressaoDupla_Retrato };

// The layout the buttons ask for: `pTipoImpressao` 0 single, 1 two copies; single copies follow
// `tipoimpressaopedido` (4 full, 5 compact). False when that setting names no layout.
bool EscolheLayoutPedido(int pTipoImpressao, bool pPaisagem, int pTipoImpressaoPedido, TLayoutPedido& layout);

// The pages of the layout over `cdsImpressao` (a two-copy sheet gives two reports, the company's
// copy first). `pFantasia`: the company's trade name instead of its corporate name.
std::vector<report::Report> MontaImpressaoPedido(const qv::data::DataSet& cdsImpressao, TLayoutPedido layout,
                                                 bool pFantasia);

// "Ped." + number + "-" + recipient + ".pdf", the name made safe for a file name.
std::string ArquivoPdfPedido(int numero, const std::string& destinatario);

// Where a print goes and how the PDF name and the XML's folder are asked; tests replace them.
struct TSaidaImpressaoPedido {
  std::function<void(const std::vector<const report::Report*>&, const std::string& titulo)> mostra;
  // The file chosen in the save dialog opened on `sugestao` (folder and name); empty when cancelled.
  std::function<std::string(const std::string& sugestao)> salvarComo;
  // The folder chosen in the folder picker opened on `inicial`, with a trailing separator; empty
  // when cancelled.
  std::function<std::string(const std::string& inicial)> escolhePasta;
};
TSaidaImpressaoPedido& SaidaImpressaoPedido();

// The four buttons' action on the selected order: checks, print, then "Deseja salvar em PDF?".
void ImprimePedido(TForm_Cadastro_Pedido& janela, int pTipoImpressao, bool pPaisagem);

}  // namespace qv::vendas
