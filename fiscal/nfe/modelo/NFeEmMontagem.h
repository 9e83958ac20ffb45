#pragma once
// A new NF-e being built from another document, with no window: the note's datasets and what the
// building reads beside them (the company's CFOP lists, its stock places, the recipient), the stock
// rule the origin fixes and the origin itself. The builder fills one; a new editing window then takes
// that very object as the note it edits (nothing copied), numbers it and shows it for review.

#include <cstdint>
#include <string>
#include <vector>

#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/registro/OrigemNFe.h"

namespace qv::nfe {

// What the note keeps of its recipient, as text, for the hint and the tax rules.
struct DadosDestinatarioNFe {
  std::string Cnpj, Cpf, IE, Suframa, Fone, CEP, Logradouro, NumeroLogradouro, Complemento, Bairro,
      CodigoMunicipio, Municipio, UF, CodigoPais, Pais, TipoContribuente;
  // The state in capitals ("EX" abroad); empty without a recipient.
  std::string UFMaiuscula() const;
  // 'N' non-taxpayer; a person registered without a kind counts as a taxpayer ('C').
  char Contribuinte() const;
};

// The recipient data of a person's row (TPessoa's columns): a company's state registration, SUFRAMA
// and kind, or a person's.
DadosDestinatarioNFe LeDadosDestinatario(const qv::data::DataSet& pessoa);
// The header's recipient fields (key, external code, name, state, city, price table) from that row.
void GravaDestinatario(qv::data::DataSet& dados, const qv::data::DataSet& pessoa);

// The operation CFOPs the header and the items may take: of the note's direction (TIPOOPERACAO 0
// entry "E", else exit "S") and, with a recipient, of its destination (abroad "3", another state
// "2", the same state and another CNPJ "1"). A header CFOP outside the list is cleared.
void FiltraCfopsNFe(qv::data::DataSet& dados, qv::data::DataSet& cfops, qv::data::DataSet& cfopsItens,
                    const DadosDestinatarioNFe& destinatario, const std::string& ufEmpresa,
                    const std::string& cnpjEmpresa);
// The recipient's state-registration indicator for the header CFOP (its text from `cfops`).
int IndIEDestinatarioNFe(const qv::data::DataSet& dados, const qv::data::DataSet& cfops,
                         const DadosDestinatarioNFe& destinatario);

struct TNFeEmMontagem : TDadosNFe {
  TNFeEmMontagem();
  ~TNFeEmMontagem() override;

  TipoOrigemNFe origem = nullptr;
  std::vector<std::int64_t> codigosOrigem;

  // The company's operation CFOPs (CODIGO, CFOP, TIPO, IDDESTINO, ALTERAESTOQUE, MOVIMENTAESTOQUE,
  // NATUREZAOPERACAO, DESCRICAO), for the header and for the items.
  qv::data::DataSet cdsComboCFOP;
  qv::data::DataSet cdsComboCFOPItens;
  // The company's stock places (CODIGO, PRINCIPAL).
  qv::data::DataSet cdsLocalEstoque;

  // The recipient's whole row, as read, and what the rules keep of it.
  qv::data::DataSet pessoa;
  DadosDestinatarioNFe destinatario;

  // The origin moved the stock already (an order taken at a cash desk): the note's stock change is
  // off and the user may not turn it on.
  bool estoqueFixo = false;

  // The new note's numbering of series `serieLida` (as TConsulta::LeNumeroNFe reads it) and the first
  // item's stock (product `produtoLido`), read in the origin's own request during user action
  // `lidosNaAcao` (0: none): the window takes them, within that action, in place of its own read.
  qv::data::DataSet numeracaoLida, estoqueLido;
  int serieLida = 0;
  std::uint64_t lidosNaAcao = 0;
};

}  // namespace qv::nfe
