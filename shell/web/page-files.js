// Save run's, Save numbers' and Save clip's downloads and Open run's files: the file chooser, a file
// dropped on the picture, and a saved run's bytes offered as a download.
'use strict';

function createFiles(shared, notices) {
  const {document, canvas, status} = shared;
  const chooser = document.querySelector('.open-file');
  let lastDownload = null;  // the object URL of the last saved run

  // The file's bytes as they are, into room the module makes for them (the
  // module names the file in a refusal), and read there as the run, through
  // `act`, which announces the state the module answers with.
  async function openFile(file, act) {
    if (!file || status.stopped) {
      return;
    }
    const name = file.name || 'run';
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      notices.notice(`vemo: cannot read ${name}: ${error && error.message || error}`);
      return;
    }
    const {module} = shared;
    const room = module.ccall('vemo_open_room', 'number', ['number'], [bytes.length]);
    if (room !== 0) {  // none for a file larger than any record
      module.HEAPU8.set(bytes, room);
    }
    act(() => module.ccall('vemo_open_run', null, ['string'], [name]));
  }

  return {
    // Once the controls are on: files chosen or dropped on the picture open.
    listen(act) {
      chooser.addEventListener('change', () => {
        const [file] = chooser.files;
        chooser.value = '';
        openFile(file, act);
      });
      // Dropped anywhere else on the page a file does nothing, rather than
      // take the browser away from the run.
      for (const type of ['dragover', 'drop']) {
        document.addEventListener(type, (event) => event.preventDefault());
      }
      canvas.addEventListener('drop', (event) => {
        event.preventDefault();
        openFile(event.dataTransfer && event.dataTransfer.files[0], act);
      });
    },

    choose() {
      chooser.click();
    },

    download(name, bytes) {
      // The last download's bytes are let go only now: revoked at once, a
      // download may not have started reading them yet.
      if (lastDownload) {
        URL.revokeObjectURL(lastDownload);
      }
      const type = name.endsWith('.gif') ? 'image/gif' : 'text/plain';
      lastDownload = URL.createObjectURL(new Blob([bytes], {type}));
      const link = document.createElement('a');
      link.href = lastDownload;
      link.download = name;
      link.click();
    },
  };
}
