#pragma once
// The trip list of the trip and invoicing windows, over a query object whose class-level filters the
// caller set: the logged company's trips by key, with CODIGO, CODIGOEXTERNO, PLACA (the main
// vehicle's), DATA, CODREMETENTE, NOMEREMETENTE, CODDESTINATARIO, NOMEDESTINATARIO, TOTAL,
// NUMEROCTE, FATURADO and MERCADORIAPROPRIA. The company filter is added to the object's list.
// Filters on the sender's and the recipient's names (NOMEREMETENTE, NOMEDESTINATARIO) reach each
// one's own. True when rows came.

namespace qv::data {
class DataSet;
}

namespace qv::reports {

class TConsulta;

bool ConsultaControleViagens(TConsulta& consulta, qv::data::DataSet& pDataset);

}  // namespace qv::reports
