#pragma once
// A new CT-e put together with no window: the CT-e itself (TDadosCTe: its header row and its lists,
// the documents carried, the cargo's quantities, the service's components) and what its build needs
// besides. The document it comes from (a trip) builds it here; the CT-e window then takes the CT-e
// over whole and opens on it in insertion, numbers it and leaves it to the user to review, complete
// and send.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/cte/modelo/DadosCTe.h"
#include "fiscal/cte/modelo/OrigemCTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/data/Variant.h"

namespace qv::core {
class TClasseBase;
}

namespace qv::cte {

// The item dataset of a list from its class's mapping.
void CriaLista(qv::data::DataSet& cds, const char* classe);
// Now on the clock of the logged company's state, whatever zone the machine keeps: the moment a
// new document is dated with, as the authority reads it.
qv::data::DateTime AgoraNaEmpresa();

// What a normal new CT-e's header takes besides its numbers: the company's tax kind and removal of
// the ICMS from the PIS/COFINS base, its CT-e configuration and the system's PIS/COFINS rates.
struct PadroesNovoCTe {
  qv::data::DateTime agora;  // in the company's UF
  int tipoImposto = 0;       // 3: Simples Nacional
  qv::data::Variant removeIcmsBcPisCofins{"N"};
  int cst = 0;
  double aliquotaIcms = 0;
  double percredbc = 0;
  double aliquotaCofins = 0, aliquotaPis = 0;
  int codcfop = 0;
  std::string observacao;
  int ambiente = 0;
  int tomador = 0;
  std::string versao;
  bool Simples() const { return tipoImposto == 3; }
};
PadroesNovoCTe LePadroesNovoCTe();
// The normal CT-e's header defaults on the current row (put in edit when browsing), but its numbers.
void PreencheCabecalhoNovoCTe(qv::data::DataSet& dados, const PadroesNovoCTe& p);

// The parties of a CT-e, in the order the window's tabs show them.
enum ParteCTe { kParteRemetente = 0, kParteDestinatario, kParteExpedidor, kParteRecebedor, kParteTomador4 };
// The party's fields from its person record (code, name, district, town, UF, ZIP, external code, the
// recipient's document and contributor kind, the sender's and recipient's freight percentage).
void GravaParteCTe(qv::data::DataSet& dados, int parte, const qv::core::TClasseBase& pessoa);
// The sender proposes where the cargo is collected, the recipient where it is delivered: taken when
// the place is empty, or when `confirma` (asked with the question) says so.
void PropoeLocalCTe(qv::data::DataSet& dados, bool coleta, const qv::data::Variant& codigo,
                    const qv::data::Variant& nome, const std::function<bool(const char*)>& confirma);
// The collection (or delivery) town's code and name; 0 and "" clear it.
void PoeLocalCTe(qv::data::DataSet& dados, bool coleta, const qv::data::Variant& codigo,
                 const qv::data::Variant& nome);
// The town of code `codigo` in the municipalities' list (read when not open yet); false when none.
bool MunicipioCTe(qv::data::DataSet& municipios, const std::string& codigo, qv::data::Variant& cod,
                  qv::data::Variant& nome);
// A person of external code `codigo` among the clients, as the code search reads one; null when none.
std::unique_ptr<qv::core::TClasseBase> ClienteCTe(std::int64_t codigo);

struct TCTeEmMontagem {
  // The CT-e built, until the window that opens on it takes it over (null then). The names below are
  // its datasets: once it is handed over they read the window's, while that window lives.
  std::unique_ptr<TDadosCTe> cte = std::make_unique<TDadosCTe>();
  qv::data::DataSet& cdsDados = cte->cdsDados;
  qv::data::DataSet &cdsNFCte = cte->cdsNFCte, &cdsNFeCte = cte->cdsNFeCte, &cdsNFOutrosCte = cte->cdsNFOutrosCte,
                    &cdsPeso = cte->cdsPeso, &cdsDespesaCte = cte->cdsDespesaCte;
  qv::data::DataSet municipios, cfops;
  PadroesNovoCTe padroes;
  EditoresIcms icms;
  OrigemCTe origem;  // the document it is made from (a trip, for example), if any
  // Codes the origin gave that found nobody (or no town): the window searches for them on opening.
  std::string remetentePendente, destinatarioPendente, coletaPendente, entregaPendente;
  // What the build changed of what the origin gave (the trip's CFOP for its places): said on opening.
  std::vector<std::string> avisos;
  // Asked where the window asks (a place already filled).
  std::function<bool(const char*)> confirma;

  // The lists from the records' fields, the header row with its defaults, its CST rules and its
  // PIS and COFINS.
  void Inicia(const PadroesNovoCTe& p);
  // The sender or recipient of external code `codigo`; false (and left to the window) when no client has it.
  bool Parte(int parte, const std::string& codigo);
  // The payer the settings propose where the document has that party; otherwise the first party it has,
  // in the payer list's order (sender, expeditor, receiver, recipient, other), as a CT-e's payer is one
  // of its parties. A party left to the window's search counts as had. Unchanged when it has none.
  void PropoeTomador();
  // The collection or delivery town of code `codigo`; false (and left to the window) when there is none.
  // With both towns the CFOP becomes the trip's (CfopDaViagem).
  bool Local(bool coleta, const std::string& codigo);
  // The amount to receive, the total with the components, ICMS, PIS and COFINS.
  void CalculaValores();
  // The documents' weights and values make the cargo's; the freight by percentage on a modal that
  // uses it.
  void CalculaTotalCarga();
  // The freight as `percentual` of the cargo's value, and the values after it.
  void FretePercentual(double percentual);
};

}  // namespace qv::cte
