#pragma once
// The lists a window offers the reform's codes from (Lei Complementar 214/2025): the CSTs of the IBS and
// the CBS and their classifications (cClassTrib), from the cached national tables (CSTIBSCBS,
// CLASSIFICACAOTRIBUTARIA). Each row's caption starts with its code; a classification whose goods an
// annex of the law lists names it ("200034 - Anexo VII da LC 214/2025 - ...").

#include <cstdint>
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
// An annex's number as the law writes it (7: "VII").
std::string NumeroAnexo(int anexo);
// The classification's reductions and annex in the user's words ("Redução da alíquota: IBS 60,00%, CBS
// 60,00% (Anexo VII da LC 214/2025)"), on the current row of a `classificacoes` list; empty when none.
std::string ReducoesDaClassificacao(const qv::data::DataSet& classificacoes);

// A Simples Nacional company's activities of the Simples' annexes (cAtivSN): CODIGO ("01"), TEXTO ("01 -
// Anexo I (comércio)"), in the order offered.
void CarregaListaAtividadesSimples(qv::data::DataSet& atividades);
// Whether the company's regime (TIPOIMPOSTO) is one of the Simples Nacional's, whose notes carry the
// regime of the IBS and the CBS and each item's activity: Simples Nacional, MEI, past the sub-limit.
bool RegimeDoSimplesNacional(std::int64_t tipoImposto);

}  // namespace qv::app
