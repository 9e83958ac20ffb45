#pragma once
// The NF-e of a loss, of a return or of a stock count, as the stock windows prepare it for the NF-e
// window: the recipient, the header CFOP, one item per loss, return or counted line with its tax data
// and one referenced document per source access key. The NF-e window shows and saves it; its save
// marks the sources in the note's own batch, as it marks every document a note is built from.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfe/modelo/RespostasMontagem.h"
#include "platform/data/Currency.h"

namespace qv::data {
class DataSet;
}
namespace qv::nfe {
class TConstrutorNFe;
struct TNFeEmMontagem;
}

namespace qv::estoque {

struct ItemNFeOrigem {
  int CONTROLEITEM = 0;
  std::int64_t CODPRODUTO = 0;
  std::int64_t CODIGOEXTERNOPRODUTO = 0;
  std::string NOMEPRODUTO;
  std::int64_t CODCFOP = 0;
  std::int64_t CODUNIDADE = 0;
  std::int64_t CODCSTORIGEM = 0;
  std::int64_t CODCST = 0;
  std::int64_t CODCSOSN = 0;
  double ALIQUOTAICMS = 0;
  std::int64_t CODCSTPIS = 0;
  std::int64_t CODCSTCOFINS = 0;
  double IMPOSTOFEDERAL = 0;
  double IMPOSTOESTADUAL = 0;
  double IMPOSTOMUNICIPAL = 0;
  int INDICADORTOTAL = 1;
  double QUANTIDADE = 0;
  qv::data::Currency VALORUNITARIO;
  qv::data::Currency VALORCUSTO;
  double QUANTIDADEUNITTRIBUTADA = 0;
  double QUANTIDADETRIBUTADA = 0;
  std::int64_t CODUNIDADETRIBUTADA = 0;
  double ALIQUOTAISS = 0;
  double ALIQUOTAPIS = -1;     // -1: the window's own
  double ALIQUOTACOFINS = -1;
  std::int64_t LOCALESTOQUE = 0;
  std::int64_t origem = 0;  // the loss or return the item comes from
  // The CFOP key whose stock flags the item takes (0: the item's own CFOP decides nothing here).
  std::int64_t codCfopEstoque = 0;
  // The product's exit CFOP, key and code ("5.405"), from which a count's total exit takes the item's.
  std::int64_t CODCFOPSAIDA = 0;
  std::string CFOPSAIDA;
};

struct ReferenciaNFeOrigem {
  std::string CHAVENFEREFERENCIADA;
  int TIPODOCUMENTO = 0;
  std::int64_t CODIGODOCUMENTODEREF = 0;
};

// What a note is built from: a loss, a return, or a count's entry adjustment, exit adjustment or
// whole counted quantity.
enum class TipoNFeMovimento { Perda, Devolucao, ContagemEntrada, ContagemSaida, ContagemTotal };

struct NFeOrigem {
  TipoNFeMovimento tipo = TipoNFeMovimento::Perda;
  std::int64_t CODCFOP = 0;
  int TIPOOPERACAO = -1;         // -1: the window's default
  std::int64_t destinatario = 0; // the company's own client record
  std::int64_t codigoExternoDestinatario = 0;  // 0: the user picks the recipient on the NF-e window
  std::int64_t LOCALESTOQUE = -1;               // -1: the window's default
  std::vector<ItemNFeOrigem> itens;
  std::vector<ReferenciaNFeOrigem> referencias;
  std::vector<std::int64_t> origens;  // keys of the losses, returns or the count
  bool Contagem() const { return tipo >= TipoNFeMovimento::ContagemEntrada; }
};

// The company as the NF-e window needs it here.
struct EmpresaNFe {
  std::string cnpj;
  std::string uf;
  int tipoImposto = 0;
  double aliquotaPis = 0;
  double aliquotaCofins = 0;
};

// CFOP key of a returned item: regime 3 looks at the CSOSN key (4, 5, 6, 9), other regimes at the
// exit CST key (2, 4, 9, 10): those 1.411 within the state / 2.411 to another, the rest 1.202 / 2.202,
// each under the key the table gives it (its own number).
std::int64_t CfopDevolucao(int tipoImposto, std::int64_t csosn, std::int64_t cstSaida, bool outroEstado);

// The loss NF-e (CFOP 370, items at the product's cost). "Informe Perda para continuar!" without
// losses; "Perda já gerou NF-e.Não é possível gerar NF-e." when one has its NF-e; "Empresa não
// cadastrada como destinatário!" when the company is not its own active client.
NFeOrigem MontaNFePerda(const std::vector<std::int64_t>& perdas, const EmpresaNFe& empresa);
// The inbound return NF-e. "Informe um registro de devolução para continuar!" without returns;
// "Devolução já gerou NF-e.Não é possível gerar novamente." when one has its NF-e or stock line.
NFeOrigem MontaNFeDevolucao(const std::vector<std::int64_t>& devolucoes, const EmpresaNFe& empresa);

// The NF-e of the stock count `contagem` (read afresh): entry adjustment (CFOP key 109, the lines
// counted above the stock, the company as its own supplier), exit adjustment (376, the lines below
// it at the quantity missing, the company as its own client) or the whole counted quantity (to a
// recipient the user picks; CFOPs by `AplicaCfopTotalContagem` once the recipient is known). Items
// are valued at cost. Refusals raise the count window's messages.
NFeOrigem MontaNFeContagem(std::int64_t contagem, TipoNFeMovimento tipo, const EmpresaNFe& empresa);
// The total exit's CFOPs for a recipient of `ufDestinatario`: another state takes "6.403" for a
// product CFOP ending in 405, else "6." and the same digits, looked up by `chaveDoCodigo` (0 when the
// list lacks it: the item keeps the header's CFOP); the same state keeps the product's own CFOP,
// except 405, which becomes "5.403" (none when missing). The header takes the first item's rule.
void AplicaCfopTotalContagem(NFeOrigem& nfe, std::string_view ufEmpresa, std::string_view ufDestinatario,
                             const std::function<std::int64_t(std::string_view)>& chaveDoCodigo);

}  // namespace qv::estoque

namespace qv::estoque {

// The NF-e window's entry for a note prepared here: the NF-e side installs it at start. Without
// one the stock windows say the NF-e window is not available.
using AbreNFeOrigem = std::function<void(const NFeOrigem&)>;
void SetAbreNFeOrigem(AbreNFeOrigem abre);
const AbreNFeOrigem& AbridorNFeOrigem();
// The logged company as the fills need it.
EmpresaNFe EmpresaLogadaNFe();

// The note `origem` prepared, built into `nota` with no window: header defaults, recipient (the one
// named, or for a count's total exit the person `respostas` picks), items with their taxes,
// referenced notes and totals. False when nothing was built (a note being typed was kept) or the
// named recipient was not found; no person picked, or one that is not a valid recipient, raises
// "Destinatário inválido".
bool MontaNFeDeMovimento(const NFeOrigem& origem, qv::nfe::TNFeEmMontagem& nota,
                         qv::nfe::TRespostasMontagem& respostas = qv::nfe::RespostasInstaladas());

// Writes the prepared items on the note being built, each closed by the builder's item steps;
// `extra` writes what an origin adds to the item row before it is closed.
void PreencheItensNFe(qv::nfe::TConstrutorNFe& c, const std::vector<ItemNFeOrigem>& itens,
                      const std::function<void(qv::data::DataSet& item, const ItemNFeOrigem& origem)>& extra = {});

}  // namespace qv::estoque
