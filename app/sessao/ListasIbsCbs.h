#pragma once
// The lists a window offers the reform's codes from (Lei Complementar 214/2025): the CSTs of the IBS and
// the CBS and their classifications (cClassTrib), from the cached national tables (CSTIBSCBS,
// CLASSIFICACAOTRIBUTARIA). Each row's caption starts with its code; a classification whose goods an
// annex of the law lists names it ("200034 - Anexo VII da LC 214/2025 - ...").

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/data/DataSet.h"

namespace qv::app {

// `csts`: CST (the code, "000"), TEXTO, MONOFASICA ("1" for a single-phase CST).
// `classificacoes`: CCLASSTRIB, CST, TEXTO, DESCRICAO, DOCUMENTOS, REDUCAOIBS, REDUCAOCBS, ANEXO; only
// the rows in force today whose documents name one of `documentos` ("NFe", "NFCe", "NFSe", "CTe"...);
// TEXTO names each by the official table's short name, DESCRICAO holds its wording whole.
void CarregaListasIbsCbs(qv::data::DataSet& csts, qv::data::DataSet& classificacoes,
                         std::initializer_list<std::string_view> documentos);
// Whether the documents of a classification ("NFe,NFCe,CTe") name `documento`.
bool ClassificacaoPermite(std::string_view documentosDaClassificacao, std::string_view documento);
// An annex's number as the law writes it (7: "VII").
std::string NumeroAnexo(int anexo);
// The classification's reductions and annex in the user's words ("Redução da alíquota: IBS 60,00%, CBS
// 60,00% (Anexo VII da LC 214/2025)"), on the current row of a `classificacoes` list; empty when none.
std::string ReducoesDaClassificacao(const qv::data::DataSet& classificacoes);

}  // namespace qv::app
