#pragma once
// The DOCCOB file of one stored bill, layout 3.0A: the data the database holds for it (the bill, its
// CT-e, their NF-e and the receivable titles invoicing them, with each title's bank slip) poured into
// the EDI engine and written as Arquivos/Doccob/DOCCOB_NUMERO_<n>.TXT in Windows-1252.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/doccob/EDICobranca.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::doccob {

struct DadosDoccob {
  struct Cabecalho {
    std::int64_t numero = 0;             // the bill's user number, in the file name
    std::string nomeRemetente;
    std::string municipioDestinatario;  // written as the header's recipient
    qv::data::Date data;
    qv::data::Time hora;
    std::string identificacao;
  };
  struct Cte {
    std::int64_t codigo = 0;
    int serie = 0;
    std::int64_t numero = 0;
    qv::data::Currency valorPrestacao, valorIcms;
  };
  struct Nota {
    std::int64_t codigoCte = 0;
    std::string chave;
    double peso = 0;
    qv::data::Currency total;
    qv::data::Date data;
  };
  struct Titulo {
    std::string numero;
    qv::data::Date data, vencimento;
    qv::data::Currency valor;
    std::int64_t codigoCte = 0;
    qv::data::Currency juros;
    qv::data::Date dataLimite;
    qv::data::Currency desconto;
    std::string banco, agencia, dvAgencia, conta, dvConta;
  };
  Cabecalho cabecalho;
  std::string cnpjEmpresa, razaoEmpresa;  // the carrier: the logged company
  std::vector<Cte> ctes;
  std::vector<Nota> notas;
  std::vector<Titulo> titulos;
};

// Fills the engine with one group: a billing document per title, each with its CT-e and the CT-e's notes.
void MontaDoccob(ediCobranca::TEDICobranca& doccob, const DadosDoccob& dados);

// Blanks columns 46 to 170 of every CT-e line (record 353): the CT-e's date and CNPJs are not filled.
void SubstituirZerosPorVazio(std::vector<std::string>& linhas);

// The file of the bill in `pasta` (DOCCOB_NUMERO_<n>.TXT), replaced when it exists; answers its path.
std::filesystem::path GravaArquivoDoccob(const DadosDoccob& dados, const std::filesystem::path& pasta);

}  // namespace qv::doccob

namespace qv::doccob {

// The data of stored bill `codigo` as the database holds it now, the carrier being the logged company.
// A bill without CT-e is refused before its notes and titles are asked for.
DadosDoccob CarregaDadosDoccob(std::int64_t codigo);

}  // namespace qv::doccob

namespace qv::doccob {

// Mails the bill's file (when it still exists; the mail goes without it otherwise) to `destino`, the
// address the user confirmed, with the standard layout naming the bill's number. True when sent.
bool EnviarArquivoPorEmail(const std::string& arquivo, std::int64_t numeroDoccob, const std::string& destino);

}  // namespace qv::doccob
