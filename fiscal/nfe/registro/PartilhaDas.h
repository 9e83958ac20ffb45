#pragma once
// The accountant's DAS shares of a Simples Nacional company (the record TPartilhaDas: a month, an
// activity of the Simples' annexes, the DAS's effective rate and the IBS's and the CBS's shares of it)
// as the accountant's file brings them: a `;`-separated text with a header line, one month and activity
// a line ("01/2027;01;7,19;0,40;15,20": competência MM/AAAA or AAAA-MM, the activity 01 to 04, the
// effective rate and the two shares in percent, with a comma or a point), read whole and refused whole
// on a faulty line, named; and its load, one batch in which a month and activity the company has is
// replaced and a new one added.

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::nfe {

struct LinhaPartilhaDas {
  qv::data::Date competencia;  // the month's first day
  std::string atividade;       // "01"
  qv::data::Currency aliquotaEfetiva, partilhaIbs, partilhaCbs;
};

// Raises AppError naming the line ("Linha 3: ...") and its field.
std::vector<LinhaPartilhaDas> LeArquivoPartilhaDas(std::string_view texto);

struct CargaPartilhaDas {
  int incluidas = 0;
  int alteradas = 0;
};
// Writes the lines for the logged company in one batch; a refusal of the server's (a rate out of
// range) reaches the caller and nothing is written.
CargaPartilhaDas CarregaPartilhaDas(const std::vector<LinhaPartilhaDas>& linhas);

}  // namespace qv::nfe
