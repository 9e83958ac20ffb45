#pragma once
// One NFS-e as it is edited: its header row, its service lines and the lines as they were loaded
// (the save compares the two). The NFS-e window edits these datasets in place; a document's builder
// fills them with no window, and the window then takes the built note in.

#include "platform/data/DataSet.h"

namespace qv::servicos {

struct TNotaNFSe {
  TNotaNFSe();
  virtual ~TNotaNFSe();
  TNotaNFSe(const TNotaNFSe&) = delete;
  TNotaNFSe& operator=(const TNotaNFSe&) = delete;

  qv::data::DataSet cdsDados;  // one row, the header
  qv::data::DataSet cdsItens;  // the service lines
  qv::data::DataSet cdsItensOld;

  // The header and the lines of `montada` become this note's, as they stand: its rows handed over
  // whole (none copied field by field), `montada` left empty. This note's own rows go first; the
  // header ends on its row in edit (a new, blank one when `montada` had none).
  void Recebe(TNotaNFSe& montada);
};

}  // namespace qv::servicos
