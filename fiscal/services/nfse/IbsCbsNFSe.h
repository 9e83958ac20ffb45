#pragma once
// The consumption-tax reform of a service note of the national standard (LC 214/2025), between the
// record and the provider engine: the DPS's IBSCBS group filled from the note's fields (its purpose, the
// operation's indicator, kind and government purchase, the recipient, the notes referred to, the property,
// the reimbursements and deductions, the CST and classification), where a field is blank from its first
// service's register; what keeps a note that owes the group from carrying it; and the values the national
// platform computed, read from the returned NFS-e into the record. The reimbursements and deductions are
// kept in the record as one JSON text (DOCUMENTOSIBSCBS), edited as two lists.

#include <string>
#include <vector>

namespace nfse::provider {
class TNFSe;
}
namespace qv::data {
class DataSet;
}

namespace qv::servicos {

class TNFSe;

namespace ibscbs {

// The lists' fields. Reimbursements: DOCUMENTO (a key of the national repository, or the document's number),
// DESCRICAO, MUNICIPIO (the IBGE code of a fiscal document outside the repository), FORNECEDOR (CNPJ or CPF),
// NOMEFORNECEDOR, EMISSAO, COMPETENCIA, TIPO (the layout's tpReeRepRes), DESCRICAOTIPO, VALOR. Deductions:
// TIPO (tpDedRedIBSCBS), DESCRICAO, VALOR.
void CriaListas(qv::data::DataSet& reembolsos, qv::data::DataSet& deducoes);
// The record's JSON text into the lists (emptied first); a text that is no such JSON leaves them empty.
void LeListas(const std::string& json, qv::data::DataSet& reembolsos, qv::data::DataSet& deducoes);
// The lists as the record keeps them; empty when both are.
std::string GravaListas(const qv::data::DataSet& reembolsos, const qv::data::DataSet& deducoes);

// The day (yyyymmdd) and regime under which the note owes the group: the provider's, or a Simples Nacional
// optant's from 2027.
bool Devido(int dia, bool optanteSimples);
// The indicator, CST and classification the note goes with: its own, else its first service's.
std::string IndicadorDaNota(const TNFSe& r);
std::string CstDaNota(const TNFSe& r);
std::string ClassificacaoDaNota(const TNFSe& r);

// The note's group into the engine's note, on a day that owes it (`n`'s competence and regime); nothing
// otherwise.
void PoeIbsCbs(nfse::provider::TNFSe& n, const TNFSe& r);
// What keeps a note that owes the group from carrying it, in the user's words; empty when nothing.
std::vector<std::string> Pendencias(const TNFSe& r, bool devido);
// The platform's values of the returned NFS-e into the record; a note without the group clears them.
void RegistraIbsCbs(TNFSe& r, const nfse::provider::TNFSe& lida);

}  // namespace ibscbs
}  // namespace qv::servicos
