#pragma once
// The quotation printouts: three layouts over the print rows of one quotation ("Imprimir", the
// two-copy "Imprimir Via Dupla", "Imprimir Sem Valor Item"), the print with its optional PDF copy,
// and the quotation mailed as the PDF of the first layout.

#include <string>
#include <vector>

#include "platform/report/Report.h"

namespace qv::data {
class DataSet;
}

namespace qv::vendas {

class TForm_Cadastro_Orcamento;

enum class TLayoutOrcamento { pprImpressao, pprImpressaoViaDupla, pprImpressaoSemValorItem };

// The pages of the layout over `cdsImpressao` (the two-copy layout gives the client's copy, then the
// company's). `logo`: the company's logo file when it exists (the two-copy layout takes none).
std::vector<report::Report> MontaImpressaoOrcamento(const qv::data::DataSet& cdsImpressao, TLayoutOrcamento layout,
                                                    const std::string& logo = {});

// "Orç." + number + "-" + client + ".pdf", the name made safe for a file name.
std::string ArquivoPdfOrcamento(int numero, const std::string& destinatario);

// The three print buttons on the selected quotation: checks, print, then "Deseja salvar em PDF?".
// Where the print goes and how the PDF's name is asked are the order printouts' (SaidaImpressaoPedido).
void ImprimeOrcamento(TForm_Cadastro_Orcamento& janela, TLayoutOrcamento layout);

// "Enviar Orçamento Por Email": the selected quotation's first layout as a PDF, written into a private
// temporary folder that goes with the message, mailed to the address the user confirms. False when
// nothing was sent.
bool EnviarOrcamentoPorEmail(TForm_Cadastro_Orcamento& janela);

}  // namespace qv::vendas
